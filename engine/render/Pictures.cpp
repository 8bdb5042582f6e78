/*
 * Holds the shared state behind the pictures: sources by kind, results by name and a queue of
 * requests. Find and Expect both go through Ask, which queues a name at most once and only while
 * rendering is on. NextRequest hands a request out and Store records its result, where an empty
 * texture means failure. Nothing here locks, so calls have to come from one thread at a time.
 */
#include "engine/render/Pictures.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>

namespace engine {
namespace {

struct State {
    std::map<std::string, Pictures::Source, std::less<>> Sources;
    std::map<std::string, PictureTexture, std::less<>> Stored;
    std::deque<Pictures::Request> Queue;
    // The names in Queue, for quick lookup; the two have to change together.
    std::set<std::string, std::less<>> Queued;
    bool Rendering = false;
};

State& Get() {
    static State state;
    return state;
}

void Ask(const std::string& name, Vector2 size, bool urgent) {
    State& s = Get();
    if (!s.Rendering || s.Stored.count(name)) return;
    if (s.Queued.count(name)) {
        if (!urgent) return;
        // Wanted on screen now: ahead of the ones merely expected.
        auto it = std::find_if(s.Queue.begin(), s.Queue.end(), [&](const Pictures::Request& r) { return r.Name == name; });
        // Already first, so there is nothing to move. A moved request keeps the size of its first
        // asking.
        if (it == s.Queue.begin() || it == s.Queue.end()) return;
        Pictures::Request moved = *it;
        s.Queue.erase(it);
        s.Queue.push_front(moved);
        return;
    }
    Pictures::Request request{name, 0, 0};
    Pictures::PixelSize(size, request.Width, request.Height);
    s.Queued.insert(name);
    if (urgent)
        s.Queue.push_front(request);
    else
        s.Queue.push_back(request);
}

}  // namespace

bool Pictures::AddSource(const std::string& kind, Source source) {
    // True for a new kind, false when an earlier source was replaced.
    return Get().Sources.insert_or_assign(kind, std::move(source)).second;
}

bool Pictures::HasSource(std::string_view kind) { return Get().Sources.count(kind) > 0; }

void Pictures::RemoveSource(std::string_view kind) {
    State& s = Get();
    if (auto it = s.Sources.find(kind); it != s.Sources.end()) s.Sources.erase(it);
}

std::optional<PictureSubject> Pictures::Describe(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return std::nullopt;
    State& s = Get();
    // Splits at the first slash: "skin/3" asks the source "skin" for "3".
    auto it = s.Sources.find(std::string_view(name).substr(0, slash));
    if (it == s.Sources.end()) return std::nullopt;
    std::optional<PictureSubject> subject = it->second(std::string_view(name).substr(slash + 1));
    if (subject && !subject->Root) return std::nullopt;
    return subject;
}

const PictureTexture* Pictures::Find(const std::string& name, Vector2 size) {
    State& s = Get();
    auto it = s.Stored.find(name);
    // The pointer stays valid until TakeAll, as map entries do not move.
    if (it != s.Stored.end()) return it->second.Texture ? &it->second : nullptr;
    Ask(name, size, true);
    return nullptr;
}

void Pictures::Expect(const std::string& name, Vector2 size) { Ask(name, size, false); }

void Pictures::SetRendering(bool rendering) { Get().Rendering = rendering; }
bool Pictures::IsRendering() { return Get().Rendering; }

std::optional<Pictures::Request> Pictures::NextRequest() {
    State& s = Get();
    if (s.Queue.empty()) return std::nullopt;
    Request r = s.Queue.front();
    s.Queue.pop_front();
    // Until Store is called the name is neither queued nor stored, so a Find in between would
    // queue it again.
    s.Queued.erase(r.Name);
    return r;
}

void Pictures::Store(const std::string& name, PictureTexture texture) { Get().Stored[name] = texture; }

std::vector<PictureTexture> Pictures::TakeAll() {
    State& s = Get();
    std::vector<PictureTexture> all;
    for (auto& [name, texture] : s.Stored)
        if (texture.Texture) all.push_back(texture);
    // Failed names are forgotten too, so they can be asked for again.
    s.Stored.clear();
    s.Queue.clear();
    s.Queued.clear();
    return all;
}

size_t Pictures::Pending() { return Get().Queue.size(); }
size_t Pictures::Stored() { return Get().Stored.size(); }

void Pictures::PixelSize(Vector2 size, int& width, int& height) {
    // 100 units give 150 pixels, 20 are raised to 64 and 400 are cut to 512.
    auto side = [](float units) { return std::clamp(static_cast<int>(std::lround(units * 1.5f)), 64, 512); };
    width = side(size.x > 0 ? size.x : 128.f);
    height = side(size.y > 0 ? size.y : 128.f);
}

}  // namespace engine
