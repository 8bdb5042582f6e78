/*
 * Turns PNG or JPEG bytes into RGBA pixels, on the calling thread or on one background thread, and
 * reports failure in the result with a reason. Decode checks the signature, then the header's
 * dimensions, then decodes the pixels with stb_image. DecodeAsync queues a job; the background
 * thread takes jobs in arrival order, runs the same Decode and gives the result to MainThreadQueue
 * for the callback. The job queue and the stop flag are shared between threads and touched only
 * under one mutex.
 */
#include "engine/image/ImageDecoder.h"

#include <stb_image.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

DecodedImage Fail(const std::string& message) {
    DecodedImage out;
    out.Error = message;
    return out;
}

bool IsPng(const unsigned char* d, size_t n) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(d, signature, 8) == 0;
}

bool IsJpeg(const unsigned char* d, size_t n) { return n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF; }

struct Job {
    std::string Bytes;
    std::function<void(DecodedImage)> OnDone;
};

// One thread for all pictures: decoding is rare, and one at a time bounds the memory it takes.
class DecodingThread {
public:
    // Jobs still waiting are dropped and their callbacks never run; a decode already under way is
    // finished before join returns. The lock must be released before the join, since Run needs it
    // to see _stopping.
    ~DecodingThread() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            _jobs.clear();
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }
    void Post(Job job) {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _jobs.push_back(std::move(job));
        // The thread starts with the first job; it then waits for the mutex until this call
        // returns.
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
        _wake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
                if (_stopping) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // The lock is not held here, so Post never waits for a decode.
            DecodedImage image = ImageDecoder::Decode(job.Bytes.data(), job.Bytes.size());
            job.Bytes = std::string();
            // `mutable` lets the pixels be moved out of the capture; a const capture would be
            // copied.
            MainThreadQueue::Enqueue([onDone = std::move(job.OnDone), image = std::move(image)]() mutable {
                if (onDone) onDone(std::move(image));
            });
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::thread _thread;
    bool _stopping = false;
};

DecodingThread& TheThread() {
    static DecodingThread thread;
    return thread;
}

}  // namespace

DecodedImage ImageDecoder::Decode(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!bytes || size == 0) return Fail("no image data");
    // stb reads many formats; only the two a web picture is expected to be are accepted.
    if (!IsPng(bytes, size) && !IsJpeg(bytes, size)) return Fail("not a PNG or JPEG image");
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return Fail("image data too large");
    const int length = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    // Size first, so a hostile header cannot make us allocate gigabytes.
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels))
        return Fail(std::string("unreadable image: ") + stbi_failure_reason());
    const std::string dimensions = std::to_string(w) + "x" + std::to_string(h);
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide)
        return Fail("image of " + dimensions + " pixels is too large (at most " + std::to_string(MaxSide) + " a side)");
    // Both sides are at most 4096 here, so the product cannot overflow. 2048x2048 needs 16777216
    // bytes, exactly the limit, and passes; 4096x4096 needs 67108864 and is refused although each
    // side is allowed.
    const size_t decodedBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (decodedBytes > MaxDecodedBytes)
        return Fail("image of " + dimensions + " pixels is too large (" + std::to_string(decodedBytes) +
                    " bytes decoded, at most " + std::to_string(MaxDecodedBytes) + ")");
    // Asking for 4 channels makes stb return RGBA whatever the file holds; `channels` still gets
    // the file's own count.
    unsigned char* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!decoded) return Fail(std::string("unreadable image: ") + stbi_failure_reason());
    DecodedImage out;
    out.Ok = true;
    out.Width = w;
    out.Height = h;
    out.Pixels.assign(decoded, decoded + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(decoded);
    return out;
}

void ImageDecoder::DecodeAsync(std::string bytes, std::function<void(DecodedImage)> onDone) {
    TheThread().Post({std::move(bytes), std::move(onDone)});
}

}  // namespace engine
