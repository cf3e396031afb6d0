#include "zelnor3data.h"
