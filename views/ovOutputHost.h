#pragma once

// What the output views ask of the main frame, which implements it; the
// views find it as the application's top window.

namespace qor {
class NetManager;
}

class ovOutputHost {
public:
    virtual ~ovOutputHost() = default;
    // A search of either setup panel is running.
    virtual bool IsSearchRunning() const = 0;
    // The frame's network manager; null while it has none.
    virtual qor::NetManager* GetNetManager() const = 0;
};

// The application's top window when it is the main frame, else null.
ovOutputHost* FindOutputHost();
