// The telemetry file reader: device lines, resistance lines and anything else.
#include "fuzzsupport.h"

#include <QString>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The reader takes a file for a telemetry file by its first character.
    if (size == 0 || data[0] != '#')
        return 0;
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("input.zcv"));
    FuzzSupport::checkSaveAndReopen(path);
    FuzzSupport::openAndPaint(path);
    return 0;
}
