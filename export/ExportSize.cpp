#include "export/ExportSize.h"

#include "sign/Rounding.h"

int linkedHeight(int width)
{
    return roundHalfEven(width * (static_cast<double>(kPreviewHeight) / kPreviewWidth));
}

int linkedWidth(int height)
{
    return roundHalfEven(height * (static_cast<double>(kPreviewWidth) / kPreviewHeight));
}
