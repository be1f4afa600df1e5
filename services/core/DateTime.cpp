/*
 * Parses, shifts and prints calendar times held as a count of local seconds. Text passes through
 * Trim, Split and ParseInt into Make, which checks the ranges before FromParts builds the value;
 * FromParts itself checks nothing. The accessors go the other way, cutting the count at midnight
 * into a date and a time of day.
 */
#include "services/core/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <ctime>
#include <vector>

namespace game {

namespace chr = std::chrono;

namespace {

// Keeps empty parts: "5--2024" split at '-' gives "5", "" and "2024", and ParseInt then refuses
// the empty one. The views point into the characters behind `s`, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        parts.push_back(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
        if (p == std::string_view::npos) return parts;
        start = p + 1;
    }
}

bool ParseInt(std::string_view s, int& out) {
    // Nine digits reach 999999999 at most, which fits an int, so the conversion cannot overflow.
    if (s.empty() || s.size() > 9) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole part must be consumed: "12x" stops at the x and fails.
    return ec == std::errc() && end == s.data() + s.size() && out >= 0;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
    return s;
}

// floor rounds down before 1970 too, so the day stays right and the time of day in Hms is not
// negative.
chr::year_month_day Ymd(const DateTime& d) { return chr::year_month_day(chr::floor<chr::days>(d.value)); }
chr::hh_mm_ss<chr::seconds> Hms(const DateTime& d) {
    return chr::hh_mm_ss<chr::seconds>(d.value - chr::floor<chr::days>(d.value));
}

// Only upper limits are tested for the time, since ParseInt has refused negative numbers. ymd.ok()
// knows month lengths and leap years: 29 February passes for 2024 and gives nullopt for 2023.
std::optional<DateTime> Make(int y, int mo, int d, int h, int mi, int s) {
    const chr::year_month_day ymd{chr::year(y), chr::month(static_cast<unsigned>(mo)),
                                  chr::day(static_cast<unsigned>(d))};
    if (y < 1 || y > 9999 || !ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s);
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const chr::local_days days{chr::year(year) / chr::month(static_cast<unsigned>(month)) /
                               chr::day(static_cast<unsigned>(day))};
    return {days + chr::hours(hour) + chr::minutes(minute) + chr::seconds(second)};
}

DateTime DateTime::Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0; a leap second (60) is held at 59.
    return FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59));
}

std::optional<DateTime> DateTime::ParseServerTime(std::string_view text) {
    text = Trim(text);
    auto halves = Split(text, '#');
    if (halves.size() != 2) return std::nullopt;
    auto date = Split(halves[0], '-');
    auto time = Split(halves[1], ':');
    if (date.size() != 3 || time.size() != 3) return std::nullopt;
    int v[6];
    for (int i = 0; i < 3; ++i)
        if (!ParseInt(date[i], v[i]) || !ParseInt(time[i], v[3 + i])) return std::nullopt;
    // The reply puts the day first: "05-03-2024#14:30:00" fills v with 5, 3, 2024, 14, 30, 0,
    // hence the reversed first three.
    return Make(v[2], v[1], v[0], v[3], v[4], v[5]);
}

std::optional<DateTime> DateTime::ParseDate(std::string_view text) {
    auto parts = Split(Trim(text), '-');
    int y, m, d;
    if (parts.size() != 3 || !ParseInt(parts[0], y) || !ParseInt(parts[1], m) || !ParseInt(parts[2], d))
        return std::nullopt;
    return Make(y, m, d, 0, 0, 0);
}

// The cast cuts the fraction toward zero: 2.9 adds 2 seconds, -2.9 takes 2 away.
DateTime DateTime::AddSeconds(double seconds) const {
    return {value + chr::seconds(static_cast<long long>(seconds))};
}

DateTime DateTime::Date() const { return {chr::floor<chr::days>(value)}; }

std::string DateTime::DateText() const { return fmt::format("{:04}-{:02}-{:02}", year(), month(), day()); }
std::string DateTime::ToString() const {
    return fmt::format("{} {:02}:{:02}:{:02}", DateText(), hour(), minute(), second());
}

int DateTime::year() const { return static_cast<int>(Ymd(*this).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(Ymd(*this).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(Ymd(*this).day())); }
int DateTime::hour() const { return static_cast<int>(Hms(*this).hours().count()); }
int DateTime::minute() const { return static_cast<int>(Hms(*this).minutes().count()); }
int DateTime::second() const { return static_cast<int>(Hms(*this).seconds().count()); }

}  // namespace game
