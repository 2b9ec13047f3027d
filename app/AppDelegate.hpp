// The application object: the engine turns to it before the render view exists, once to
// finish launching, and whenever the app goes to the background or comes back.
#pragma once

class AppDelegate {
public:
    // What the render surface is asked for before it is made.
    struct ContextAttributes {
        int redBits = 8;
        int greenBits = 8;
        int blueBits = 8;
        int alphaBits = 8;
        int depthBits = 24;
        int stencilBits = 8;
        int multisamplingCount = 0;
    };

    AppDelegate() = default;
    virtual ~AppDelegate() = default;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Called before the render view exists.
    virtual ContextAttributes initGLContextAttrs();
    // The launch sequence; runs once per process on the game thread. Always reports true.
    virtual bool applicationDidFinishLaunching();
    // Stops the frame loop, nothing else: music, saved state and the scene are left alone.
    virtual void applicationDidEnterBackground();
    // Restarts the frame loop; the current scene goes on where it stopped.
    virtual void applicationWillEnterForeground();
};
