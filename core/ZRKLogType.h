/*
 * Severities of a log message, numbered from plain to error.
 */
#pragma once

enum class ZRKLogType { eLog = 0, eLogWarning = 1, eLogError = 2 };
