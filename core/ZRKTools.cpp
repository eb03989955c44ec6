/*
 * Passes finished text to the platform log, converting levels by number.
 */
#include "core/ZRKTools.h"

#include "platform/Log.h"

void ZRKTools::Log(const std::string& text, ZRKLogType logType) {
    platform::Log::Write(static_cast<platform::LogLevel>(static_cast<int>(logType)), text);
}
