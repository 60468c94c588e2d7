/*
 * Turns bot runs into one HTML page with a section per restaurant. BalancePageHtml gathers the
 * runs into one Series per profile, and SummaryRow and Chart then draw from those. A profile's
 * position in the list of profiles is its index everywhere: in the series, in the stop reasons, in
 * the colours and in the bar's place within a level. The series hold pointers into the caller's
 * runs, so they are valid only while the page is being built.
 */
#include "app/balance_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

namespace {

// Picked by profile index modulo 4, so a fifth profile would get the first colour again.
constexpr const char* kColours[] = {"#d9682b", "#3b7dd8", "#5a9e4b", "#8a5cc2"};
// With the 8 units kept free on the right, the plot is 960 - 44 - 8 = 908 wide and 150 - 10 - 22 =
// 118 high.
constexpr int kChartWidth = 960, kChartHeight = 150, kLeft = 44, kBottom = 22, kTop = 10;

// Rounds to the given decimals: 2.346 with two gives "2.35". Text beyond 31 characters is cut by
// snprintf, which still ends the string.
std::string Number(double v, int decimals = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// Quotes are left as they are, so the result suits text between tags and not attribute values.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// One chart's recipe. The value function gets the upgrade count separately because it is worked
// out per level by BalancePageHtml and is not a plain field of the result.
struct Metric {
  const char* title;
  const char* unit;
  std::function<double(const BotLevelResult&, int upgradesOwned)> value;
  double floor = 0;   // the scale's top is at least this
  double guide = -1;  // a dashed line at this value (the target), -1 for none
  int decimals = 0;
};

// The charts appear in this order under each restaurant's table. Each floor is above zero, which
// Chart relies on when it divides by the top of its scale.
std::vector<Metric> Metrics() {
  return {
      {"Stars", "", [](const BotLevelResult& r, int) { return r.stars; }, 3},
      {"Coins against the target", "x",
       [](const BotLevelResult& r, int) { return r.target > 0 ? static_cast<double>(r.coins) / r.target : 0.0; }, 1.6,
       1.0, 2},
      {"Level time used", "%",
       [](const BotLevelResult& r, int) {
         // The game time covers all attempts, so it is averaged first: 180 seconds over 2 attempts
         // at a 90-second level give 100 %. A level without a clock or an attempt counts as 0.
         return r.levelSeconds > 0 && r.attempts > 0 ? 100.0 * r.gameSeconds / r.attempts / r.levelSeconds : 0.0;
       },
       100, 100},
      {"Customers angry", "", [](const BotLevelResult& r, int) { return r.angry; }, 3},
      {"Upgrades owned", "", [](const BotLevelResult&, int owned) { return owned; }, 5},
  };
}

// One profile's levels of one restaurant, by level number, with the upgrades bought up to each.
struct Series {
  std::string profile;
  // Points into the caller's runs and owns nothing.
  std::map<int, const BotLevelResult*> levels;
  // Has the same keys as levels; the charts look values up with at(), which throws for a missing
  // key.
  std::map<int, int> upgradesOwned;
};

// Needs at least one series and firstLevel no greater than lastLevel, since both counts are
// divided by.
std::string Chart(const Metric& metric, const std::vector<Series>& series, int firstLevel, int lastLevel) {
  // The scale grows past the floor when a value needs it, and all profiles share it so that their
  // bars can be compared.
  double top = metric.floor;
  for (const Series& s : series)
    for (const auto& [level, r] : s.levels) top = std::max(top, metric.value(*r, s.upgradesOwned.at(level)));
  const int levels = lastLevel - firstLevel + 1;
  const double plotW = kChartWidth - kLeft - 8, plotH = kChartHeight - kTop - kBottom;
  // The bars share 80 % of a level's slot. With 40 levels and three profiles, a slot is 22.7 wide
  // and a bar about 6.05; the minimum of 1 keeps bars visible when there are many.
  const double slot = plotW / levels, bar = std::max(1.0, slot * 0.8 / static_cast<double>(series.size()));
  // SVG's y axis points down: 0 lands at 128, the bottom of the plot, and the top value at 10.
  // Larger values are held at the top.
  auto y = [&](double v) { return kTop + plotH - plotH * std::min(v, top) / top; };

  std::string svg = "<svg viewBox=\"0 0 " + Number(kChartWidth) + " " + Number(kChartHeight) +
                    "\" role=\"img\"><title>" + Escaped(metric.title) + "</title>";
  // Scale: the top and the middle, and the guide line.
  for (double v : {top, top / 2, 0.0}) {
    svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kChartWidth - 8) + "\" y1=\"" + Number(y(v), 1) +
           "\" y2=\"" + Number(y(v), 1) + "\" class=\"grid\"/>";
    // Whole values are shown without decimals and others with one: a top of 3 gives the labels 3,
    // 1.5 and 0.
    svg += "<text x=\"" + Number(kLeft - 4) + "\" y=\"" + Number(y(v) + 4, 1) +
           "\" class=\"axis\" text-anchor=\"end\">" + Number(v, v == std::floor(v) ? 0 : 1) + metric.unit + "</text>";
  }
  if (metric.guide >= 0)
    svg += "<line x1=\"" + Number(kLeft) + "\" x2=\"" + Number(kChartWidth - 8) + "\" y1=\"" +
           Number(y(metric.guide), 1) + "\" y2=\"" + Number(y(metric.guide), 1) + "\" class=\"guide\"/>";
  for (int level = firstLevel; level <= lastLevel; ++level) {
    // Skips a tenth of the slot, which leaves an equal gap on both sides of the bars.
    const double x0 = kLeft + slot * (level - firstLevel) + slot * 0.1;
    for (size_t i = 0; i < series.size(); ++i) {
      const auto it = series[i].levels.find(level);
      // A level this profile has no result for leaves its place empty, so the other profiles' bars
      // do not shift.
      if (it == series[i].levels.end()) continue;
      const BotLevelResult& r = *it->second;
      const double v = metric.value(r, series[i].upgradesOwned.at(level));
      const double x = x0 + bar * static_cast<double>(i);
      svg += "<rect x=\"" + Number(x, 1) + "\" y=\"" + Number(y(v), 1) + "\" width=\"" + Number(bar, 1) +
             "\" height=\"" + Number(kTop + plotH - y(v), 1) + "\" fill=\"" + kColours[i % 4] + "\"><title>" +
             Escaped(series[i].profile) + ", level " + Number(level) + ": " + Number(v, metric.decimals) + metric.unit +
             (r.won ? "" : ", lost") + "</title></rect>";
      // Drawn apart from the bar, so a lost level is marked even when its value is 0 and the bar
      // has no height.
      if (!r.won)
        svg += "<text x=\"" + Number(x + bar / 2, 1) + "\" y=\"" + Number(kTop + plotH + 12, 1) +
               "\" class=\"lost\" text-anchor=\"middle\">&#x2715;</text>";
    }
    // Only the first level and multiples of five are numbered. The bars start at 0.1 of the slot,
    // so another 0.4 is its middle.
    if (level == firstLevel || level % 5 == 0)
      svg += "<text x=\"" + Number(x0 + slot * 0.4, 1) + "\" y=\"" + Number(kChartHeight - 2) +
             "\" class=\"axis\" text-anchor=\"middle\">" + Number(level) + "</text>";
  }
  return svg + "</svg>";
}

// Both ends count. The whole condition is a bool, adding 1 for a won level in the range and 0
// otherwise.
int WonBetween(const Series& s, int first, int last) {
  int won = 0;
  for (const auto& [level, r] : s.levels) won += level >= first && level <= last && r->won;
  return won;
}

std::string SummaryRow(const std::string& colour, const Series& s, const std::string& stopped) {
  int won = 0, stars = 0, three = 0, angry = 0, attempts = 0;
  double coins = 0, time = 0;
  for (const auto& [level, r] : s.levels) {
    won += r->won;
    stars += r->stars;
    three += r->stars == 3;
    angry += r->angry;
    attempts += r->attempts;
    // Each level's ratio is summed and averaged later, so every level weighs the same: 150 of 100
    // coins and 50 of 100 give 1.00x.
    coins += r->target > 0 ? static_cast<double>(r->coins) / r->target : 0;
    // The same average per attempt as in the time chart, but as a fraction; the row multiplies it
    // by 100.
    time += r->levelSeconds > 0 && r->attempts > 0 ? r->gameSeconds / r->attempts / r->levelSeconds : 0;
  }
  const auto n = static_cast<double>(std::max<size_t>(1, s.levels.size()));
  if (s.levels.empty())
    return "<tr><td><span class=\"key\" style=\"background:" + colour + "\"></span>" + Escaped(s.profile) +
           "</td><td colspan=\"9\">not reached" + (stopped.empty() ? "" : ": " + Escaped(stopped)) + "</td></tr>";
  return "<tr><td><span class=\"key\" style=\"background:" + colour + "\"></span>" + Escaped(s.profile) + "</td><td>" +
         Number(won) + " / " + Number(static_cast<double>(s.levels.size())) + "</td><td>" +
         Number(WonBetween(s, 1, 10)) + "</td><td>" + Number(WonBetween(s, 31, 40)) + "</td><td>" + Number(stars) +
         "</td><td>" + Number(100.0 * three / n) + "%</td><td>" + Number(attempts) + "</td><td>" + Number(angry) +
         "</td><td>" + Number(coins / n, 2) + "x</td><td>" + Number(100.0 * time / n) + "%</td><td>" +
         Escaped(stopped) + "</td></tr>";
}

}  // namespace

std::string BalancePageHtml(const std::vector<ProfileRun>& runs) {
  // A set, so the sections come in ascending order and a restaurant without a single level result
  // gets none.
  std::set<int> restaurants;
  for (const ProfileRun& run : runs)
    for (const auto& r : run.report.levels) restaurants.insert(r.restaurant);

  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Emberfold: the balance "
      "picture</title><style>"
      "body{font-family:DejaVu Sans,Verdana,sans-serif;margin:24px;color:#2b2118;background:#fbf6ef}"
      "h1{font-size:22px}h2{font-size:18px;margin-top:32px}h3{font-size:13px;margin:14px 0 2px;font-weight:normal}"
      "table{border-collapse:collapse;font-size:13px}td,th{padding:3px 8px;border-bottom:1px solid #e3d6c6;"
      "text-align:right;white-space:nowrap}td:first-child,th:first-child{text-align:left}td:last-child{white-space:"
      "normal}"
      ".key{display:inline-block;width:12px;height:12px;margin-right:6px;vertical-align:middle}"
      "svg{width:100%;max-width:960px;display:block}.grid{stroke:#e3d6c6}.guide{stroke:#2b2118;stroke-dasharray:4 3}"
      ".axis{font-size:10px;fill:#7a6a5a}.lost{font-size:11px;fill:#c0392b;font-weight:bold}"
      "</style></head><body>\n<h1>Emberfold: the balance picture</h1>\n"
      "<p>Each restaurant's levels as the autoplay bot played them, once per profile: bars side by side per "
      "level, a red &#x2715; under a level the profile lost (after its tries). The dashed line is the target "
      "(coins) or the whole clock (time). The perfect bot plays the restaurants in order from the starting game; "
      "the casual player plays each restaurant from the perfect bot's saved game at that restaurant's start, "
      "once buying through the shop as the perfect bot does and once buying only what the levels require.</p>\n";
  // The profiles in the order they first come.
  std::vector<std::string> profiles;
  // The list is shared by all sections, which keeps a profile's colour the same in each
  // restaurant.
  for (const ProfileRun& run : runs)
    if (std::find(profiles.begin(), profiles.end(), run.profile) == profiles.end()) profiles.push_back(run.profile);
  for (int restaurant : restaurants) {
    std::vector<Series> series(profiles.size());
    std::vector<std::string> stops(profiles.size());
    // Start values that the first level replaces. Each restaurant here has at least one result, so
    // both are real level numbers by the time Chart gets them.
    int first = 1 << 30, last = 0;
    for (const ProfileRun& run : runs) {
      const size_t i = static_cast<size_t>(std::find(profiles.begin(), profiles.end(), run.profile) - profiles.begin());
      // Set before the levels are filtered, so a profile that never got to this restaurant still
      // has its name in the "not reached" row.
      series[i].profile = run.profile;
      for (const auto& r : run.report.levels) {
        if (r.restaurant != restaurant) continue;
        // Upgrade levels above the first, owned as the level's last attempt started.
        int owned = 0;
        // Items at levels 3, 1 and 2 count as 2 + 0 + 1 = 3 upgrades.
        for (const auto& [item, level] : r.upgradeLevels) owned += std::max(0, level - 1);
        // Runs of one profile are merged here; if two hold the same level, the later run replaces
        // the earlier.
        series[i].levels[r.level] = &r;
        series[i].upgradesOwned[r.level] = owned;
        first = std::min(first, r.level);
        last = std::max(last, r.level);
      }
      // The stop is told where it happened: in the run's own restaurant, or that of its last level.
      const auto& levels = run.report.levels;
      // The check for empty levels keeps back() valid; a run with restaurant 0 and no levels has
      // its stop told in no section.
      const bool stoppedHere = run.restaurant != 0 ? run.restaurant == restaurant
                                                   : !levels.empty() && levels.back().restaurant == restaurant;
      // An empty reason does not wipe out one from an earlier run of the same profile.
      if (stoppedHere && !run.report.stopReason.empty()) stops[i] = run.report.stopReason;
    }
    // The headings must stay in the order of the cells that SummaryRow writes.
    html += "<h2>Restaurant " + Number(restaurant) +
            "</h2>\n<table><tr><th>profile</th><th>won</th><th>won 1-10</th><th>won 31-40</th><th>stars</th>"
            "<th>three stars</th><th>plays</th><th>angry</th><th>coins/target</th><th>time used</th><th></th></tr>";
    for (size_t i = 0; i < series.size(); ++i) html += SummaryRow(kColours[i % 4], series[i], stops[i]);
    html += "</table>\n";
    for (const Metric& metric : Metrics())
      html += "<h3>" + Escaped(metric.title) + "</h3>" + Chart(metric, series, first, last) + "\n";
  }
  return html + "</body></html>\n";
}
