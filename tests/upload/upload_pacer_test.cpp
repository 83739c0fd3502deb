#include <gtest/gtest.h>

#include <vector>

#include "upload_pacer.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = UploadPacer::Clock;

struct PacingCase {
    const char* name;
    std::vector<int> exchangeMs;  // how long each block's exchange takes
    std::vector<int> startsMs;    // when each block starts, from the moment the upload started
};

void PrintTo(const PacingCase& row, std::ostream* out) { *out << row.name; }

// As a repeating 100 ms precise timer paces a window's ticks.
const PacingCase kPacingCases[] = {
    {"QuickExchangesGoEveryPeriod", {10, 10, 10, 10}, {100, 200, 300, 400}},
    {"LongExchangeIsFollowedAtOnce", {10, 250, 10, 10}, {100, 200, 450, 550}},
    {"SeveralLongExchangesDoNotBurstAfterwards", {300, 300, 10, 10}, {100, 400, 700, 800}},
    {"ExchangeOfExactlyOnePeriodKeepsTheBeat", {100, 100, 100}, {100, 200, 300}},
};

class Pacing : public testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, StartsEachBlockWhenATimerWouldTick)
{
    const Clock::time_point start{};
    UploadPacer pacer(start, 100ms);
    Clock::time_point now = start;
    std::vector<int> starts;
    for (int exchange : GetParam().exchangeMs) {
        now = std::max(now, pacer.due());
        starts.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count()));
        pacer.started(now);
        now += std::chrono::milliseconds(exchange);
    }
    EXPECT_EQ(starts, GetParam().startsMs);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, Pacing, testing::ValuesIn(kPacingCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace glyphfeed
