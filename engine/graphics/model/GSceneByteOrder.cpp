/*
 * Converts a model by decoding it completely, validating the records and only then writing them in
 * swapped order. A refused input therefore leaves the output untouched, while a failed write may
 * leave part of a file behind.
 */
#include "graphics/model/GSceneByteOrder.h"

#include "core/Logger.h"
#include "graphics/model/GSceneDecoder.h"
#include "graphics/model/GSceneValidation.h"
#include "graphics/model/GSceneWriter.h"

bool ConvertGSceneByteOrder(cStream& input, cStream& output)
{
    sGSceneContent content;
    std::string error;
    if (!DecodeGScene(input, content, error) || !ValidateGScene(content, error)) {
        LOG_ERROR("gscene not converted: %s", error.c_str());
        return false;
    }
    if (!WriteGScene(content, output, true)) {
        LOG_ERROR("gscene not converted: the output takes no more bytes");
        return false;
    }
    return true;
}
