#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/image/Texture2D.h"

// Fetches a picture from the web into a texture.
class DownloadTextureCustom {
public:
    using Callback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    // A routine for the caller to start: makes a 4x4 placeholder texture, requests `url`, has
    // the PNG or JPEG it gets decoded off the main thread, loads it into the texture (which takes
    // the picture's size) and calls back with it. The callback comes whatever the outcome; a
    // failed download, or a picture over ImageDecoder's limits, leaves the placeholder (and says
    // why in the log).
    static engine::Routine Download(std::string url, Callback callback);
};
