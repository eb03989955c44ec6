#pragma once
#include <filesystem>
#include <string>

#include "platform/Math.h"
#include "tests/support/engine/EngineFixture.h"

namespace platform {
class Node;
}
class ZRKUILevelEditor;

// The editor program as it starts, on a fresh engine with its own working area, driven
// through the pointer and the keyboard like a maker would.
class EditorFixture : public EngineFixture {
protected:
    void SetUp() override;

    ZRKUILevelEditor* Editor() const { return mEditor; }
    platform::Node* Panel() const;
    platform::Node* Find(const std::string& path) const;
    std::filesystem::path Work() const { return mDataDir / "work"; }
    std::filesystem::path Levels() const { return Work() / "EditorSetting" / "Level"; }

    // A press and release at a world point, or on the middle of a node of the editor.
    void ClickAt(platform::Vec2 world);
    void Tap(const std::string& path);
    void Tap(platform::Node* node);
    void Drag(platform::Vec2 from, platform::Vec2 to);
    // Focuses the field and types the text over its value ("" empties it).
    void Type(const std::string& fieldPath, const std::string& text);
    // Runs frames until the editor's tasks (exports, batches) have finished.
    void Settle(float seconds = 2.f);

    // An empty board file of the frame size in Level/<name>, loaded through the board panel.
    void LoadEmptyBoard(const std::string& name, int maxRow, int maxCol);
    // Level/<name>: a board of `columns` columns of three cells and one round whose pieces
    // are its columns, piece k the column k - 1; re-loaded through the adjust panel.
    void LoadColumnsLevel(const std::string& name, int columns);

private:
    ZRKUILevelEditor* mEditor = nullptr;
};
