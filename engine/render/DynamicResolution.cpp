#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

DynamicResolution::DynamicResolution(double periodSeconds) : _period(periodSeconds) { _age.fill(-1); }

void DynamicResolution::Fix(float scale) {
    _fixed = scale > 0.f;
    _age.fill(-1);
    MoveTo(0);
    if (_fixed) _scale = std::clamp(scale, MinScale, MaxScale);
}

void DynamicResolution::MoveTo(int level) {
    _level = std::clamp(level, 0, Levels - 1);
    _scale = ScaleOf(_level);
    _recent.clear();
    _framesAtScale = 0;
}

double DynamicResolution::Quantile(int frames, double q) const {
    int n = std::min(frames, static_cast<int>(_recent.size()));
    std::vector<double> last(_recent.end() - n, _recent.end());
    auto at = last.begin() + static_cast<long>(std::lround(q * (n - 1)));
    std::nth_element(last.begin(), at, last.end());
    return *at;
}

int DynamicResolution::LevelBelow(double seconds) const {
    // A smaller scale seen to save enough is taken; else the next one not seen lately is tried.
    for (int l = _level + 1; l < Levels; ++l)
        if (Known(l) && _cost[l] < seconds * (1.0 - WorthKeeping)) return l;
    for (int l = _level + 1; l < Levels; ++l)
        if (!Known(l)) return l;
    return _level;
}

float DynamicResolution::AddFrame(double seconds) {
    if (_fixed || !(seconds >= 0.0) || seconds > HitchAt * _period) return _scale;
    _recent.push_back(seconds);
    if (static_cast<int>(_recent.size()) > RiseWait) _recent.pop_front();
    ++_framesAtScale;
    for (int l = 0; l < Levels; ++l)
        if (l != _level && Known(l) && ++_age[l] > ForgetAfter) _age[l] = -1;
    if (_framesAtScale < DropWindow) return _scale;

    const double middle = Quantile(DropWindow, 0.5);
    _cost[_level] = middle;
    _age[_level] = 0;
    // Back to a larger scale that was about as fast: this one buys nothing.
    int cheaperAbove = -1;
    for (int l = 0; l < _level; ++l)
        if (Known(l) && (cheaperAbove < 0 || _cost[l] < _cost[cheaperAbove])) cheaperAbove = l;
    if (cheaperAbove >= 0 && middle > _cost[cheaperAbove] * (1.0 - WorthKeeping)) {
        MoveTo(cheaperAbove);
        return _scale;
    }
    const bool slow = middle > DropAt * _period;
    if (int below = slow ? LevelBelow(middle) : _level; below != _level) {
        MoveTo(below);
        return _scale;
    }
    if (slow) {
        // Still slow down here, and full size not seen for long: worth a new look.
        if (_level > 0 && !Known(0) && _framesAtScale >= ForgetAfter) MoveTo(0);
        return _scale;
    }
    if (_level > 0 && _framesAtScale >= RiseWait) {
        // As if all of the frame were pixels: the guess errs on the slow side.
        double grow = static_cast<double>(ScaleOf(_level - 1)) / _scale;
        if (Quantile(RiseWait, 0.9) * grow * grow < RiseAt * _period) MoveTo(_level - 1);
    }
    return _scale;
}

void DynamicResolution::ScaledSize(float scale, int width, int height, int& scaledWidth, int& scaledHeight) {
    scaledWidth = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * scale)));
    scaledHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * scale)));
}

}  // namespace engine
