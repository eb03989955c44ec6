#pragma once
#include <functional>
#include <string>

namespace platform {

class Node;

// A layer of the device over everything the game draws (an ad, a store dialog): a template
// instantiated under the scene root, its panels lifted above every screen. The layer goes
// when the overlay does.
class Overlay {
public:
    static constexpr int DEPTH = 10000;

    explicit Overlay(const std::string& templateName);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // False when the template could not be loaded (logged by the loader).
    bool Valid() const { return mRoot != nullptr; }
    Node* Root() const { return mRoot; }
    Node* Child(const std::string& path) const;
    void SetText(const std::string& path, const std::string& text) const;
    void SetActive(const std::string& path, bool active) const;
    void OnClick(const std::string& path, std::function<void()> onClick) const;

private:
    Node* mRoot = nullptr;
};

}  // namespace platform
