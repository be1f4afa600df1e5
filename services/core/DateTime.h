// DateTime: a local date and time without a time zone, to the second (the time server's and the device's
// clock as the service layer uses them).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DateTime {
    // Seconds since 0001-01-01 00:00:00 would do as well; a local_seconds keeps calendar maths in <chrono>.
    std::chrono::local_seconds value{};

    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second);
    // The device's current local time.
    static DateTime Now();
    // "DD-MM-YYYY#HH:MM:SS" (the time server's reply, 24-hour clock); nullopt unless it has exactly three date
    // parts and three time parts, each a decimal integer, forming a real calendar date and time of day.
    static std::optional<DateTime> ParseServerTime(std::string_view text);
    // "YYYY-MM-DD" (a stored calendar date at midnight); nullopt for anything else.
    static std::optional<DateTime> ParseDate(std::string_view text);

    DateTime AddSeconds(double seconds) const;
    DateTime Date() const;  // midnight of the same day
    std::string DateText() const;  // "YYYY-MM-DD"
    std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;
};

}  // namespace game
