// The phone build's application object.
#pragma once

#include "app/AppDelegate.hpp"

// The game's application, with the Java activity (over the VM that loaded the library) as the
// engine's host from the start of the launch on.
class PhoneApplication : public AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
};
