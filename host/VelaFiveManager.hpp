// The Five rectangle, shown in-process through the Five plugin. Only NativeManager calls it.
#pragma once

// Game thread. At most one Five rectangle exists at a time, whatever its place.
class VelaFiveManager {
public:
    static void setupFIVEAd();
    // `place` is a NativeManager::RectanglePlace value.
    static void showFIVERectangle(int place);
    static void hideFIVERectangle();
};
