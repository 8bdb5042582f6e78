#pragma once
#include <cstddef>

#include "engine/render/SceneRenderer.h"

namespace engine {

// The F3 panel: frames per second, frame time, object and agent counts and what the renderer
// drew; the window draws the navigation mesh under it while it shows.
class DebugOverlay {
public:
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    void Toggle() { _visible = !_visible; }

    // The time from the last frame's start to this one's (paced frames included) and the part
    // of it spent working; figures are averaged over half a second.
    void AddFrame(double realSeconds, double workSeconds);
    double FramesPerSecond() const { return _fps; }
    double AverageFrameMilliseconds() const { return _avgMs; }

    // Queues the panel into the current ImGui frame.
    void Draw(const RenderStats& stats, size_t objectCount, int agents, int navPolygons, int width, int height) const;

private:
    bool _visible = false;
    bool _haveWindow = false;
    double _windowSeconds = 0;
    double _windowWork = 0;
    int _windowFrames = 0;
    double _windowMax = 0;
    double _fps = 0, _avgMs = 0, _maxMs = 0;
};

}  // namespace engine
