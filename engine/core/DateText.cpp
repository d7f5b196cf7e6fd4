/*
 * Formats the local time as one fixed-width line ending in a newline, which the logger's banner
 * strips.
 */
#include "core/DateText.h"

#include "platform/FileSystem.h"

#include <cstdio>

std::string GetDateText()
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::tm now = GetLocalTimeNow();
    char text[64];
    // The day is padded to three columns, which also separates it from the month: "Sep 17", "Sep
    // 7".
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[now.tm_wday % 7],
                  kMonths[now.tm_mon % 12], now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, 1900 + now.tm_year);
    return text;
}
