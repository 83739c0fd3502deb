#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <numeric>
#include <mutex>

#include "cardsim_process.h"
#include "port_map.h"
#include "scratch_directory.h"
#include "upload_worker.h"
#include "upload_test_support.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using StepResult = UploadSequence::StepResult;

// The emulated card on COM1, a working folder with the font library, and a started upload.
class UploadWorkerTest : public testing::Test {
protected:
    void start(const std::vector<std::string>& cardOptions)
    {
        ASSERT_EQ(card.start(cardOptions), "");
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
        font = writeFontFixture(folder.file("hz16.lib"));
        ASSERT_EQ(sequence.start(LinkSettings{}), UploadSequence::StartResult::Started);
    }

    // Records what the worker reports, from its own thread.
    void progress(int blocksSent)
    {
        const std::lock_guard lock(mutex);
        reported.push_back(blocksSent);
    }

    IsolatedSettings settings;
    ScratchDirectory folder{"fontpush-test"};
    WorkingDirectoryScope inFolder{folder.path()};
    CardSimProcess card;
    std::vector<unsigned char> font;
    UploadSequence sequence{&deviceForPort};
    std::mutex mutex;
    std::vector<int> reported;
    std::promise<StepResult> finished;
};

TEST_F(UploadWorkerTest, SendsEveryBlockThenTheClosingCommand)
{
    start({});
    {
        UploadWorker worker(sequence, 1ms, [this](int sent) { progress(sent); },
                            [this](StepResult result) { finished.set_value(result); });
        auto result = finished.get_future();
        ASSERT_EQ(result.wait_for(30s), std::future_status::ready);
        EXPECT_EQ(result.get(), StepResult::Succeeded);
    }
    std::vector<int> expected(kFontBlockCount - 1);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(reported, expected);
    const std::vector<unsigned char> image = card.image();
    ASSERT_EQ(image.size(), kUploadedBytes);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), font.begin()));
    EXPECT_TRUE(com1IsFree());
}

TEST_F(UploadWorkerTest, FailedBlockIsReportedWithWhatCameBack)
{
    start({"--corrupt-replies", "5"});
    {
        UploadWorker worker(sequence, 1ms, [this](int sent) { progress(sent); },
                            [this](StepResult result) { finished.set_value(result); });
        auto result = finished.get_future();
        ASSERT_EQ(result.wait_for(30s), std::future_status::ready);
        EXPECT_EQ(result.get(), StepResult::Failed);
    }
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(sequence.stepFailure(),
              "block 0 of 511 failed: 5 attempts, last answer \"07J0000NG\"; check that the card's number is 0, "
              "its type A, its rate 28800 baud, and the cable");
    EXPECT_TRUE(com1IsFree());
}

TEST_F(UploadWorkerTest, CancelEndsAnUnansweredBlockAtOnceWithoutTheClosingCommand)
{
    start({"--silent"});
    bool finishedCalled = false;
    auto worker = std::make_unique<UploadWorker>(sequence, 1ms, [](int) {},
                                                 [&](StepResult) { finishedCalled = true; });
    card.waitForStatus([](const CardSimStatus& status) { return status.number("frames") >= 1; }, 3s);
    const auto cancelled = Clock::now();
    worker.reset();
    // A block to a silent card waits five times a second for its answer.
    EXPECT_LT(Clock::now() - cancelled, 1s);
    EXPECT_FALSE(finishedCalled);
    sequence.stop();
    EXPECT_TRUE(com1IsFree());
    const CardSimStatus status = card.status();
    EXPECT_EQ(status.number("frames"), 1);
    EXPECT_EQ(status.number("finalized"), 0);
}

}  // namespace
