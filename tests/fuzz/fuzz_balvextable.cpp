// The Balvex table reader: a header and rows of cell voltages and levels.
#include "fuzzsupport.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("input.zbv"));
    FuzzSupport::checkSaveAndReopen(path);
    FuzzSupport::openAndPaint(path);
    return 0;
}
