/*
 * Owns the window, the renderer and the widget layer for one run and drives the frame loop. A
 * frame pumps events, applies a full-screen request, steps the game, draws scene, widgets and
 * notices, takes any screenshot, swaps and then waits. An event goes to ImGui first, then to
 * either the ad card or Input, and last to WindowEvents. The order matters: input must be in
 * before the step, and pixels are read before the swap. Results gather in `lastRun`, which
 * outlives the run.
 */
#include "engine/window/WindowLoop.h"

#include <SDL.h>
#include <imgui.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/window/detail/SdlInputBridge.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshTriangulation.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/AdCardPainter.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/NavMeshOverlay.h"
#include "engine/render/PhysicsGroundProbe.h"
#include "engine/render/PictureRenderer.h"
#include "engine/render/SaveNoticePainter.h"
#include "engine/scene/Resources.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/Screen.h"
#include "engine/window/detail/FramePacer.h"
#include "engine/window/GameWindow.h"

namespace engine {
namespace {

constexpr double ScreenshotFrameTime = 1.0 / 60.0;
// Time a frame may spend drawing the widgets' pictures (at least one goes each frame while any wait).
constexpr double PictureBudgetSeconds = 0.006;

// Shared by Run and WindowEvents. Run clears it at its start, so a reference from LastRun shows
// the newest run.
WindowRunStats lastRun;

// What the window itself does with an event, after Input and ImGui have seen it.
struct WindowEvents {
    // References to Run's locals, so this object must not outlive them.
    GameWindow& Window;
    DebugOverlay& Overlay;
    bool Minimised = false;
    bool Paused = false;

    // The size a window that is not full screen has, kept for the next run.
    void NoteWindowedSize() {
        // A full-screen size is not recorded, so the last windowed size survives the switch.
        if (Window.IsFullscreen() || !Window.Handle()) return;
        SDL_GetWindowSize(Window.Handle(), &lastRun.WindowedWidth, &lastRun.WindowedHeight);
    }

    void SetPaused(bool paused) {
        // Going to the background and being minimised share one flag, so the game hears one pause
        // even when both events arrive.
        if (paused == Paused) return;
        Paused = paused;
        Application::NotifyPause(paused);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_KEYDOWN:
                // A held key sends repeats, which would otherwise flip the mode or the overlay
                // over and over.
                if (e.key.repeat) break;
                // Only the request is stored here; Run compares it with the window after the event
                // pump and does the switch.
                if (e.key.keysym.sym == SDLK_F11) Screen::SetFullScreen(!Screen::FullScreen());
                if (e.key.keysym.sym == SDLK_F3) Overlay.Toggle();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        NoteWindowedSize();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        Minimised = true;
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimised window can come back directly as maximised, so this ends the
                    // pause as well.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Minimised = false;
                        SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
};

// While the ad card shows, presses and keys go to it instead of the game.
struct AdCardInput {
    bool Showing = false;
    // Updated only while the card shows. The starting -1 lies outside the window, so the close
    // button has no pointer over it before the first motion.
    float MouseX = -1, MouseY = -1;

    // True when the event was the card's (the game must not see it).
    bool Handle(const SDL_Event& e, const sdk::AdCard& card, int width, int height) {
        switch (e.type) {
            case SDL_MOUSEMOTION:
                MouseX = static_cast<float>(e.motion.x);
                MouseY = static_cast<float>(e.motion.y);
                return true;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                return true;
            case SDL_MOUSEBUTTONUP:
                // Closing on release rather than on press keeps both halves of the click with the
                // card; otherwise the release could reach the game in a later frame.
                if (e.button.button == SDL_BUTTON_LEFT &&
                    AdCardPainter::IsCloseClick(card, static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                                width, height))
                    sdk::AdScreen::Close();
                return true;
            case SDL_FINGERUP:
                // SDL gives finger positions as shares of the window from 0 to 1, so 0.5 across a
                // width of 1280 is tested as 640.
                if (AdCardPainter::IsCloseClick(card, e.tfinger.x * static_cast<float>(width),
                                                e.tfinger.y * static_cast<float>(height), width, height))
                    sdk::AdScreen::Close();
                return true;
            case SDL_KEYDOWN:
                // Escape is the phone's back button: it closes the ad only when the ad allows it.
                if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat && card.CanClose) sdk::AdScreen::Close();
                // F11 and F3 are reported as not taken, so Input still receives their presses
                // during an ad.
                return e.key.keysym.sym != SDLK_F11 && e.key.keysym.sym != SDLK_F3;
            default:
                return false;
        }
    }
};

}  // namespace

const WindowRunStats& WindowLoop::LastRun() { return lastRun; }

int WindowLoop::Run(const WindowOptions& options) {
    lastRun = {};
    GameWindow window;
    std::string error;
    if (!window.Open(options, ShaderApi::Gl33, error)) {
        Log::Error("Window: ", error);
        return 1;
    }
    Log::Info("Window: ", SceneRenderer::DescribeContext());
    // Takes over the mode the window really opened in, so the first frame sees no difference and
    // does not switch.
    Screen::SetFullScreen(window.IsFullscreen());
    // Starting values for a run that stays full screen, where NoteWindowedSize records nothing.
    lastRun.WindowedWidth = options.Width;
    lastRun.WindowedHeight = options.Height;
    SceneRenderer renderer;
    // On failure the early return destroys the locals in reverse order: the renderer goes first,
    // then the window, whose destructor closes it.
    if (!renderer.Init(ShaderApi::Gl33, error)) {
        Log::Error("Renderer: ", error);
        return 1;
    }
    renderer.SetGroundProbe(PhysicsGroundProbe());
    PictureRenderer pictures;
    pictures.Init();
    ImGuiLayer ui;
    // Not fatal: the loop goes on, and the ad card and the save notice are skipped while `ui` is
    // not ready.
    if (!ui.Init(window.Handle(), window.GlContext(), Resources::AssetsRoot(), error))
        Log::Warning("Widgets: ", error, "; the window shows the scene only");
    DebugOverlay overlay;
    overlay.SetVisible(options.DebugOverlay);
    NavMeshOverlay navOverlay;
    if (!navOverlay.Init(ShaderApi::Gl33, error)) Log::Warning("Debug overlay: ", error, "; no navigation mesh drawn");
    AdCardInput adInput;
    bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (controllers)
        SdlInputBridge::OpenControllers();
    else
        Log::Warning("Input: no game controller support: ", SDL_GetError());

    const bool screenshot = !options.ScreenshotPath.empty();
    // -1 means no limit. A screenshot without a frame count stops after frame 1; with Frames = 30
    // it is taken from frame 30.
    const int lastFrame = options.Frames > 0 ? options.Frames : (screenshot ? 1 : -1);
    const bool unpaced = options.Unpaced || screenshot || options.MeasureFrameRate;
    // 0 means that steps follow real time. An explicit FixedDeltaTime wins over the screenshot
    // step.
    const double fixedDelta = options.FixedDeltaTime > 0 ? options.FixedDeltaTime
                              : screenshot               ? ScreenshotFrameTime
                                                         : 0.0;
    WindowEvents events{window, overlay};
    DynamicResolution resolution(FramePacer::PeriodFor(Application::TargetFrameRate()));
    const bool picturesTaken = screenshot || options.ScreenshotNow;
    // An explicit scale wins, then full size for runs that may write pictures; 0 leaves the choice
    // to the measured frame times.
    resolution.Fix(options.RenderScale > 0 ? options.RenderScale : picturesTaken ? 1.f
                                                                                 : 0.f);
    FramePacer pacer;
    double start = FramePacer::Now();
    // Set one period back so that the first frame measures about one period instead of zero.
    double previous = start - FramePacer::PeriodFor(Application::TargetFrameRate());
    pacer.Reset(start);
    int exitCode = 0;
    RenderStats stats;

    while (!Application::IsQuitRequested()) {
        double frameStart = FramePacer::Now();
        double realDelta = frameStart - previous;
        previous = frameStart;

        Input::BeginFrame();
        int width = 0, height = 0;
        // The event pump needs a size to hit-test the close button. It is read again afterwards,
        // since events and the mode switch can change it.
        window.DrawableSize(width, height);
        // Held for the whole pump: when one event closes the ad, the rest of this frame's events
        // still go to the card and not to the game.
        std::optional<sdk::AdCard> card = sdk::AdScreen::Current();
        // `Showing` still has the previous frame's value here, so the release happens once, on the
        // card's first frame.
        if (card && !adInput.Showing) Input::ReleaseAll();  // nothing stays held under the ad
        if (card) Cursor::SetCaptured(false);               // the ad's close button needs the pointer
        adInput.Showing = card.has_value();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ui.ProcessEvent(e);
            if (!card || !adInput.Handle(e, *card, width, height)) SdlInputBridge::HandleEvent(e);
            // Runs even for events the card took, so closing, pausing and focus changes work
            // during an ad.
            events.Handle(e);
        }
        SdlInputBridge::SyncTextInput();
        // F11 or the game (the settings) asked for the other mode.
        if (Screen::FullScreen() != window.IsFullscreen()) {
            // Must come before the switch: on the way to full screen this is the last chance to
            // read the windowed size. On the way back it records nothing.
            events.NoteWindowedSize();
            window.SetFullscreen(Screen::FullScreen());
        }
        window.DrawableSize(width, height);
        Screen::SetSize(width, height);

        // `Frames` is raised only after drawing, so the frame in progress is one more than the
        // count.
        if (options.BeforeStep) options.BeforeStep(lastRun.Frames + 1);
        const double period = FramePacer::PeriodFor(Application::TargetFrameRate());
        // A fixed step wins, then the raw measured time for runs that do not wait, and otherwise
        // the pacer's smoothed step.
        PlayerLoop::Step(fixedDelta > 0 ? fixedDelta : unpaced ? realDelta
                                                               : pacer.StepFor(realDelta, period));
        if (options.AfterStep) options.AfterStep(lastRun.Frames + 1);
        // The step may have opened an ad or captured the pointer, so it is freed again before the
        // cursor state reaches SDL.
        if (sdk::AdScreen::Current()) Cursor::SetCaptured(false);
        SdlInputBridge::SyncCursor();

        // A minimised or empty window skips drawing only; the game has already been stepped, and
        // `stats` keeps the values of the last drawn frame.
        bool draw = !events.Minimised && width > 0 && height > 0;
        if (draw) {
            pictures.DrawPending(renderer, PictureBudgetSeconds);
            stats = renderer.Render(width, height, resolution.Scale());
            int navPolygons = 0;
            // The navigation mesh is fetched anew each frame, a cost paid only while the overlay
            // is visible and the scene has a camera.
            if (overlay.Visible() && renderer.LastList().HasCamera) {
                NavMeshTriangulation nav = NavMeshTriangulation::Calculate();
                navPolygons = nav.Polygons;
                navOverlay.Draw(nav, renderer.LastList().View.ViewProjection, renderer.ViewWidth(),
                                renderer.ViewHeight());
            }
            // The navigation mesh is drawn at the renderer's view size, so it comes before this;
            // the widgets that follow use the window's size.
            renderer.Present();
            ui.NewFrame();
            ui.DrawWidgets(width, height);
            overlay.Draw(stats, World::Get().ObjectCount(), NavCrowd::AgentCount(), navPolygons, width, height);
            // Drawn after the game's ad request of this very frame, over everything.
            if (std::optional<sdk::AdCard> shown = sdk::AdScreen::Current(); shown && ui.IsReady()) {
                AdCardPainter::Box close = AdCardPainter::CloseButton(width, height);
                // The foreground list belongs to the current ImGui frame, so this and the notice
                // below must stay between NewFrame and Render.
                AdCardPainter::Draw(*ImGui::GetForegroundDrawList(), ui.Fonts().Font(), *shown, width, height,
                                    close.Contains(adInput.MouseX, adInput.MouseY));
                ++lastRun.AdCardFrames;
            }
            if (const std::string problem = PlayerPrefs::SaveProblem(); !problem.empty() && ui.IsReady()) {
                SaveNoticePainter::Draw(*ImGui::GetForegroundDrawList(), ui.Fonts().Font(), problem, width, height);
                ++lastRun.SaveNoticeFrames;
            }
            ui.Render();
        }
        ++lastRun.Frames;
        bool last = lastFrame > 0 && lastRun.Frames >= lastFrame;
        if (last && screenshot) {
            // Read before the swap, because the back buffer's contents are undefined after it.
            CapturedFrame image = FrameCapture::ReadFramebuffer(width, height);
            if (FrameCapture::WritePng(options.ScreenshotPath, image, error)) {
                lastRun.ScreenshotWritten = true;
                Log::Info("Window: screenshot \"", options.ScreenshotPath, "\" (", width, "x", height, ") after ",
                          lastRun.Frames, " frames");
            } else {
                Log::Error("Window: screenshot failed: ", error);
                exitCode = 1;
            }
        }
        // The callback is asked every frame, but a file is written only for a drawn one. A failed
        // write makes the exit code 1 without ending the run.
        if (std::string path = options.ScreenshotNow ? options.ScreenshotNow() : std::string(); !path.empty() && draw) {
            CapturedFrame image = FrameCapture::ReadFramebuffer(width, height);
            if (FrameCapture::WritePng(path, image, error)) {
                Log::Info("Window: screenshot \"", path, "\" after ", lastRun.Frames, " frames");
            } else {
                Log::Error("Window: screenshot failed: ", error);
                exitCode = 1;
            }
        }
        // Waits for the GPU before the end time is taken, so the measured time includes the
        // drawing itself and not just the submitting of commands.
        if (options.MeasureFrameRate) SceneRenderer::FinishGpu();
        window.Swap();
        double frameEnd = FramePacer::Now();
        // The first value runs from frame start to frame start, waiting included; the second is
        // the work of this frame alone.
        overlay.AddFrame(realDelta, frameEnd - frameStart);
        if (options.MeasureFrameRate) {
            lastRun.FrameMilliseconds.push_back((frameEnd - frameStart) * 1000.0);
            // 0 marks a frame that drew nothing and keeps both lists the same length.
            lastRun.FrameScales.push_back(draw ? stats.Scale : 0.f);
        }
        // Undrawn frames are left out, as their short times say nothing about the cost of drawing.
        if (draw) {
            resolution.SetPeriod(FramePacer::PeriodFor(Application::TargetFrameRate()));
            resolution.AddFrame(frameEnd - frameStart);
        }
        if (last) break;
        if (!unpaced)
            FramePacer::Sleep(pacer.WaitAfterFrame(frameEnd, FramePacer::PeriodFor(Application::TargetFrameRate())));
    }
    lastRun.Seconds = FramePacer::Now() - start;
    events.NoteWindowedSize();
    lastRun.EndedFullscreen = window.IsFullscreen();
    lastRun.LastFrame = stats;
    // Covers a quit before the last frame. A failed write has already set `exitCode` and been
    // logged, so it is not reported twice.
    if (screenshot && !lastRun.ScreenshotWritten && exitCode == 0) {
        Log::Error("Window: the game quit after ", lastRun.Frames, " of ", lastFrame, " frames; no screenshot written");
        exitCode = 1;
    }
    if (options.MeasureFrameRate && lastRun.Seconds > 0)
        Log::Info("Window: ", lastRun.Frames, " frames in ", lastRun.Seconds, " s: ", lastRun.Frames / lastRun.Seconds,
                  " frames per second (waiting for the GPU every frame)");

    // The pointer is given back while the window still exists.
    Cursor::SetCaptured(false);
    SdlInputBridge::SyncCursor();
    if (controllers) {
        SdlInputBridge::CloseControllers();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // These four come before Close, which deletes the GL context they were set up with.
    ui.Shutdown();
    navOverlay.Shutdown();
    pictures.Shutdown();
    renderer.Shutdown();
    window.Close();
    return exitCode;
}

}  // namespace engine
