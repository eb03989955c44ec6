#pragma once

// The boards that may be due when start-up ends or "next" is pressed, in the order they show.
enum class StatusCheckType { eSign = 0, eRate = 1, eLocalNotification = 2, TypeNum = 3 };
