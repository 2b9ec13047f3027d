// F5 for authors: the document is fetched again from a file endpoint, the string tables and
// pictures are read again, and the scene on screen is set up once more from them. A document
// that does not parse leaves the one in use; the content checker's lines go to the log either
// way. Progress is never touched.
#pragma once

#include <functional>
#include <string>

class LiveReload {
public:
    // `assetRoot` is what the checker compares the document's pictures with.
    explicit LiveReload(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

    // Starts a reload; the document's answer comes on a later frame. False (and a log line)
    // when the endpoint is not a file: a server's document is not the author's to edit.
    bool reload();

    // Called once a reload has set the scene up again (tests).
    std::function<void(bool documentTaken)> onDone;

private:
    void take(const std::string& body);
    static void setUpSceneAgain();

    std::string assetRoot_;
};
