/*
 * Checks the way from picture bytes to a Texture2D: decoding PNG and JPEG, refusing bad or
 * oversized data, decoding on another thread, and downloading through a coroutine. The pictures
 * are encoded in memory, and MakePng derives its pixels from their position, so expected values
 * can be worked out by hand. An asynchronous result waits in MainThreadQueue until a frame runs on
 * the main thread, then goes into a texture through Apply. The download tests fetch from the
 * fixture's local server and step frames until the callback has come.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <memory>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/PlayerLoop.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/Texture2D.h"
#include "framework/DownloadTextureCustom.h"
#include "framework/MonoBase.h"
#include "net/NetTestSupport.h"

using namespace engine;

namespace {

std::string MakeJpeg(int w, int h) {
    // One flat colour survives the lossy encoding almost unchanged, which lets the test compare
    // within a small tolerance.
    std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3), 0);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200;  // all red
    std::string out;
    // The encoder may deliver its output in several pieces, so the callback appends. It captures
    // nothing, as a C function pointer requires, and reaches `out` through the context argument.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
        },
        &out, w, h, 3, rgb.data(), 95);
    return out;
}

// A well-formed picture in a format that LoadImage is expected to refuse.
std::string MakeBmp(int w, int h) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3), 90);
    std::string out;
    stbi_write_bmp_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size));
        },
        &out, w, h, 3, rgb.data());
    return out;
}

void ExpectPixel(const Texture2D& t, int x, int y, int r, int g, int b, int a) {
    // Four bytes a pixel, row after row from the top: (2, 1) in a picture 3 wide starts at (1 * 3
    // + 2) * 4 = 20. The coordinates are not checked, so they must lie inside the texture.
    const uint8_t* p = &t.Pixels()[(static_cast<size_t>(y) * t.Width() + x) * 4];
    EXPECT_EQ(p[0], r) << x << "," << y;
    EXPECT_EQ(p[1], g) << x << "," << y;
    EXPECT_EQ(p[2], b) << x << "," << y;
    EXPECT_EQ(p[3], a) << x << "," << y;
}

TEST(Texture2D, DecodesPngPixelsRowsFromTheTop) {
    // Starts at a size other than the picture's, so the change shows: 4 * 4 * 4 = 64 bytes before,
    // 3 * 2 * 4 = 24 after.
    Texture2D texture(4, 4);
    EXPECT_EQ(texture.Pixels().size(), 64u);
    ASSERT_TRUE(texture.LoadImage(MakePng(3, 2)));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    ASSERT_EQ(texture.Pixels().size(), 24u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) ExpectPixel(texture, x, y, x * 50, y * 50, 7, 255 - x);
    // GetPixel scales the bytes to the range 0 to 1. At (2, 1) they are 2 * 50, 1 * 50, 7 and 255
    // - 2.
    EXPECT_EQ(texture.GetPixel(2, 1), (Color{100 / 255.f, 50 / 255.f, 7 / 255.f, 253 / 255.f}));
}

TEST(Texture2D, DecodesJpeg) {
    Texture2D texture(4, 4);
    ASSERT_TRUE(texture.LoadImage(MakeJpeg(16, 8)));
    EXPECT_EQ(texture.Width(), 16);
    EXPECT_EQ(texture.Height(), 8);
    const uint8_t* p = &texture.Pixels()[0];
    // JPEG is lossy, so the colours may be off by up to 8. It has no alpha, so the decoder fills
    // in exactly 255.
    EXPECT_NEAR(p[0], 200, 8);
    EXPECT_NEAR(p[1], 0, 8);
    EXPECT_EQ(p[3], 255);
}

TEST(Texture2D, BadDataFailsAndLeavesTheTextureAsItWas) {
    std::string png = MakePng(3, 2);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "hello, not a picture"},
        {"bmp", MakeBmp(2, 2)},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png signature only", png.substr(0, 8)},
    };
    for (auto& [label, bytes] : cases) {
        // A new texture for each case, so that one failed load cannot hide the effect of another.
        Texture2D texture(4, 4);
        // Taken before the load; if it is the same afterwards, the failed attempt did not count as
        // a change of the texture.
        uint64_t revision = texture.Revision();
        std::string error;
        EXPECT_FALSE(texture.LoadImage(bytes, &error)) << label;
        EXPECT_FALSE(error.empty()) << label;
        EXPECT_EQ(texture.Width(), 4) << label;
        EXPECT_EQ(texture.Height(), 4) << label;
        EXPECT_EQ(texture.Pixels().size(), 64u) << label;
        EXPECT_EQ(texture.Revision(), revision) << label;
    }
}

TEST(ImageDecoder, PicturesTooLargeToHoldAreRefusedBeforeDecoding) {
    // Headers only: a picture within the limits then fails as unreadable, one over them is
    // refused for its size without a pixel decoded.
    struct Case {
        // The cases sit on both sides of two limits: 4096 pixels a side, and 16 MiB at four bytes
        // a pixel. 2048 * 2048 * 4 is exactly 16777216 and passes, while one more column adds 8192
        // bytes and is refused. 4096 x 4096 keeps to the side limit but not to the size.
        uint32_t W, H;
        bool TooLarge;
    } cases[] = {
        {8192, 8192, true},
        {4097, 1, true},
        {1, 4097, true},
        {4096, 4096, true},   // 64 MiB decoded
        {2049, 2048, true},   // just over 16 MiB decoded
        {2048, 2048, false},  // 16 MiB exactly
        {4096, 1024, false},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.W) + "x" + std::to_string(c.H);
        const std::string png = PngClaiming(c.W, c.H);
        DecodedImage image = ImageDecoder::Decode(png.data(), png.size());
        EXPECT_FALSE(image.Ok) << label;
        EXPECT_TRUE(image.Pixels.empty()) << label;
        // Decoding fails in all these cases, as there is no matching pixel data, so the message is
        // what tells a refusal for size from an unreadable picture. It is checked both ways.
        EXPECT_EQ(image.Error.find("too large") != std::string::npos, c.TooLarge) << label << ": " << image.Error;
        Texture2D texture(4, 4);
        EXPECT_FALSE(texture.LoadImage(png)) << label;
        EXPECT_EQ(texture.Width(), 4) << label;
    }
}

TEST(ImageDecoder, DecodesOffTheMainThreadAndHandsOverInAFrame) {
    PlayerLoop::ResetForTests();
    const std::string png = MakePng(5, 4);
    // The queue may already hold other work, so the wait below looks for a change from this count,
    // not for a count above zero.
    const size_t queued = MainThreadQueue::PendingCount();
    std::optional<DecodedImage> got;
    std::thread::id thread;
    // The callback writes to locals by reference, so they have to live until the frame below has
    // run it.
    ImageDecoder::DecodeAsync(png, [&](DecodedImage image) {
        got = std::move(image);
        thread = std::this_thread::get_id();
    });
    // The main thread only waits here: the decoding thread does the work and queues the result.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (MainThreadQueue::PendingCount() == queued && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(got.has_value()) << "handed over only when a frame runs";
    // Runs the queued callback on this thread, which is why the recorded thread id must equal the
    // test's own.
    PlayerLoop::Step(1.0 / 60.0);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(thread, std::this_thread::get_id());
    ASSERT_TRUE(got->Ok) << got->Error;
    Texture2D texture(4, 4);
    // Apply takes the pixels by move, so `got` must not be read after this.
    ASSERT_TRUE(texture.Apply(std::move(*got)));
    EXPECT_EQ(texture.Width(), 5);
    EXPECT_EQ(texture.Height(), 4);
    ExpectPixel(texture, 2, 3, 100, 150, 7, 253);
    PlayerLoop::ResetForTests();
}

// An empty component whose one task is to host the download coroutine.
struct Downloader : MonoBase {};

class DownloadTextureTest : public NetFixture {
protected:
    // Runs one download to its callback and returns the texture. The number of callbacks goes into
    // `calls`, which the caller has to set to zero first.
    std::shared_ptr<Texture2D> Fetch(const std::string& url, int* calls) {
        std::shared_ptr<Texture2D> got;
        Downloader* host = GameObject::Create("Downloader")->AddComponent<Downloader>();
        host->StartCoroutine(DownloadTextureCustom::Download(url, [&got, calls](std::shared_ptr<Texture2D> t) {
            ++*calls;
            got = std::move(t);
        }));
        // Waits for a texture that is not null; a callback with null would let the wait run out
        // and fail here.
        EXPECT_TRUE(StepUntil([&] { return got != nullptr; })) << url;
        // Two more frames give a mistaken second callback the chance to show in the count.
        Step(2);
        return got;
    }
};

TEST_F(DownloadTextureTest, PictureTakesTheDownloadedSizeAndPixels) {
    int calls = 0;
    std::shared_ptr<Texture2D> texture = Fetch(_server.Url("/image.png"), &calls);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    ExpectPixel(*texture, 1, 1, 50, 50, 7, 254);
}

TEST_F(DownloadTextureTest, FailedDownloadsCallBackWithThePlaceholder) {
    // Four kinds of failure: a body that is no picture, a path the server has no handler for, a
    // header claiming 8192 x 8192 pixels, and a port where nothing listens. All must end in one
    // callback with a white 4 x 4 texture, so the caller never waits in vain.
    for (const std::string& url : {_server.Url("/text"), _server.Url("/missing"), _server.Url("/huge.png"),
                                   "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.png"}) {
        int calls = 0;
        std::shared_ptr<Texture2D> texture = Fetch(url, &calls);
        ASSERT_NE(texture, nullptr) << url;
        EXPECT_EQ(calls, 1) << url;
        EXPECT_EQ(texture->Width(), 4) << url;
        EXPECT_EQ(texture->Height(), 4) << url;
        ExpectPixel(*texture, 0, 0, 255, 255, 255, 255);
    }
}

}  // namespace
