// Runs scenes: the frame loop, scene changes (at once or through black), the design
// resolution, the clock and touch input. Game thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.hpp"
#include "engine/math/Size.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/nodes/Scene.hpp"

namespace qm {

class Renderer;

class Director {
public:
    enum class ResolutionPolicy { ShowAll };

    Director();
    ~Director();

    // --- render view and resolution ---
    bool hasRenderView() const { return !renderViewName_.empty(); }
    void createRenderView(const std::string& name) { renderViewName_ = name; }
    const std::string& getRenderViewName() const { return renderViewName_; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size getDesignResolution() const { return design_; }
    // The part of the design area that is visible: all of it under show-all.
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setFrameSize(int width, int height);
    Size getFrameSize() const { return frame_; }
    // Where the design area sits in the frame under show-all: scale and letterbox offset.
    float getDesignScale() const;
    Vec2 getDesignOffset() const;
    // A point in frame pixels (origin top-left, y down) to design space.
    Vec2 frameToDesign(Vec2 pixel) const;
    // The same for any frame size (a window's, which need not be the frame).
    static Vec2 frameToDesign(Vec2 pixel, Size frame, Size design);

    // --- frame loop ---
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // One frame: queued game-thread functions, node updates, actions, the transition.
    void tick(double dt);
    // Runs frames of the animation interval (1/60 s) until `seconds` have passed. While the
    // loop is stopped, time passes and nothing runs.
    void advance(double seconds);
    // True when the next frame would change nothing: the loop stopped, or no action or update
    // to run, no
    // transition, nothing queued for the game thread and no transfer in flight. A window
    // waits for events meanwhile.
    bool isIdle() const;
    double getTime() const { return time_; }
    long getFrameCount() const { return frames_; }

    // --- scenes ---
    void runWithScene(const ScenePtr& scene);
    void replaceScene(const ScenePtr& scene);
    // The outgoing scene fades to black in the first half, the incoming one in from black in
    // the second. The incoming scene enters and the outgoing one exits when the transition
    // starts (so its actions and updates stop while it is still drawn); touches are ignored
    // until it ends.
    void replaceSceneWithFade(const ScenePtr& scene, double seconds);
    Scene* getRunningScene() const { return running_.get(); }
    bool isTransitionRunning() const { return transition_.active; }
    // Nodes drawn above every scene and asked first for touches (the host's own dialogs).
    Node* overlay() const { return overlay_.get(); }

    // --- drawing ---
    // Draws the running scene (through the transition's black), then the overlay.
    void render(Renderer& renderer);

    // --- input (design coordinates) ---
    void touchDown(int id, Vec2 location);
    void touchMove(int id, Vec2 location);
    void touchUp(int id, Vec2 location);
    void touchCancel(int id);
    // Told of every touch the director is given, before it is dispatched (session recording).
    enum class TouchPhase { Down, Move, Up };
    std::function<void(TouchPhase phase, int id, Vec2 location)> onTouch;

    // --- engine internals ---
    ActionManager& actionManager() { return actions_; }
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    // Drops the running scene and everything pending (engine shutdown).
    void end();

private:
    struct Finger {
        int id;
        Vec2 start;
        Vec2 last;
    };
    struct Transition {
        bool active = false;
        double duration = 0;
        double elapsed = 0;
        ScenePtr outgoing;
    };
    void finishTransition();
    Finger* finger(int id);

    std::string renderViewName_;
    Size design_;  // nothing until the launch sets it
    Size frame_{360, 640};
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    double time_ = 0;
    long frames_ = 0;
    ScenePtr running_;
    Transition transition_;
    NodePtr overlay_;
    ActionManager actions_;
    std::vector<Node*> updates_;
    std::vector<Finger> fingers_;
};

}  // namespace qm
