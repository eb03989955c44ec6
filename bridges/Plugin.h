#pragma once
#include <string>

#include "platform/Value.h"

// The device plug-in: static methods of its classes, called by class and method name.
// Answers that take time come back later as messages (method name + text) to the node the
// plug-in was told about in SetReceiver, delivered on the main thread.
class Plugin {
public:
    virtual ~Plugin() = default;
    virtual void SetReceiver(const std::string& nodeName) = 0;
    // The result of the call; an empty text for methods that return nothing.
    virtual platform::Value CallStatic(const std::string& className, const std::string& method,
                                       const platform::Args& args) = 0;
};
