// The Zelnor 2 table reader: a three-line header and rows of five numbers.
#include "fuzzsupport.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A first character "#" would make it a telemetry file.
    if (size > 0 && data[0] == '#')
        return 0;
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("input.zcv"));
    FuzzSupport::checkSaveAndReopen(path);
    FuzzSupport::openAndPaint(path);
    return 0;
}
