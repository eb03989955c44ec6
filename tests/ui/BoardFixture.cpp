/*
 * Registers the message, common and quit boards, then starts the UI manager that shows them.
 */
#include "tests/ui/BoardFixture.h"

#include "ui/ZRKUICommonBoard.h"
#include "ui/ZRKUIManager.h"
#include "ui/ZRKUIMessage.h"
#include "ui/ZRKUIQuit.h"

void BoardFixture::SetUp() {
    UIFixture::SetUp();
    ZRKUIManager::RegisterScreens<ZRKUIMessage, ZRKUICommonBoard, ZRKUIQuit>();
    StartUIManager();
}
