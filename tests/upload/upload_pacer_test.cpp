#include <gtest/gtest.h>

#include <vector>

#include "table_rows.h"
#include "upload_pacer.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = UploadPacer::Clock;

struct PacingCase {
    const char* name;
    std::vector<int> exchangeMs;  // how long each block's exchange takes
    std::vector<int> lateMs;      // how much later than due each block starts (a thread woken late); none: 0
    std::vector<int> startsMs;    // when each block starts, from the moment the upload started
};

const PacingCase kPacingCases[] = {
    {"QuickExchangesGoEveryPeriod", {10, 10, 10, 10}, {}, {100, 200, 300, 400}},
    {"LongExchangeIsFollowedAtOnce", {10, 250, 10, 10}, {}, {100, 200, 450, 550}},
    {"SeveralLongExchangesDoNotBurstAfterwards", {300, 300, 10, 10}, {}, {100, 400, 700, 800}},
    {"ExchangeOfExactlyOnePeriodKeepsTheBeat", {100, 100, 100}, {}, {100, 200, 300}},
    // A block on a pseudo-terminal takes 21 ms; one that starts 79 ms late must not pull the next
    // to 21 ms after it.
    {"LateStartPushesTheNextBlockBack", {21, 21, 21, 21}, {0, 79, 0, 0}, {100, 279, 379, 479}},
    {"LateStartAfterALongExchange", {10, 150, 10, 10}, {0, 0, 5, 0}, {100, 200, 355, 455}},
};

class Pacing : public testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, StartsEachBlockAPeriodAfterTheLastStartAtTheEarliest)
{
    const PacingCase& row = GetParam();
    const Clock::time_point start{};
    UploadPacer pacer(start, 100ms);
    Clock::time_point now = start;
    std::vector<int> starts;
    for (std::size_t block = 0; block < row.exchangeMs.size(); ++block) {
        const int late = block < row.lateMs.size() ? row.lateMs[block] : 0;
        now = std::max(now, pacer.due()) + std::chrono::milliseconds(late);
        starts.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count()));
        pacer.started(now);
        now += std::chrono::milliseconds(row.exchangeMs[block]);
    }
    EXPECT_EQ(starts, row.startsMs);
    for (std::size_t block = 1; block < starts.size(); ++block)
        EXPECT_GE(starts[block] - starts[block - 1], 100) << "block " << block;
}

INSTANTIATE_TEST_SUITE_P(Exchanges, Pacing, testing::ValuesIn(kPacingCases), RowName());

}  // namespace

}  // namespace glyphfeed
