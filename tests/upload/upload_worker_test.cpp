/*
 * Runs UploadWorker, which drives an already started UploadSequence from its own thread, against
 * the card emulator on COM1. Progress calls go into a vector under a mutex. The final status
 * arrives through a promise, so the test thread waits on its future with a timeout rather than on
 * the worker. Each test then checks the progress counts, the reported failure, and what the
 * emulator and COM1 show once the worker has been destroyed.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <numeric>
#include <mutex>

#include "cardsim_process.h"
#include "scratch_directory.h"
#include "started_sequence.h"
#include "upload_worker.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The emulated card on COM1, a working folder with the font library, and a started upload.
class UploadWorkerTest : public testing::Test {
protected:
    // Same setup as the sequence tests, and it also starts the sequence on COM1 so the worker is
    // handed a running upload.
    void start(const std::vector<std::string>& cardOptions)
    {
        ASSERT_EQ(card.start(cardOptions), "");
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
        font = writeFontFixture(folder.file("hz16.lib"));
        ASSERT_TRUE(startOnCom1(sequence));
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
    UploadSequence sequence;
    std::mutex mutex;
    std::vector<int> reported;
    // Set by the finished callback and read by the test through its future, with a 30-second wait.
    std::promise<Status<StepFailure>> finished;
};

TEST_F(UploadWorkerTest, SendsEveryBlockThenTheClosingCommand)
{
    start({});
    {
        // The inner block destroys the worker before reported is read.
        UploadWorker worker(sequence, 1ms, [this](int sent) { progress(sent); },
                            [this](const Status<StepFailure>& result) { finished.set_value(result); });
        auto result = finished.get_future();
        ASSERT_EQ(result.wait_for(30s), std::future_status::ready);
        EXPECT_TRUE(result.get());
    }
    // Expected progress runs from 1 to kFontBlockCount - 1; for a kFontBlockCount of 4, that is
    // {1, 2, 3}.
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
    // The card corrupts five replies, so the very first block fails after 5 attempts with
    // WrongAnswer, and the last reply is kept.
    start({"--corrupt-replies", "5"});
    {
        UploadWorker worker(sequence, 1ms, [this](int sent) { progress(sent); },
                            [this](const Status<StepFailure>& result) { finished.set_value(result); });
        auto ended = finished.get_future();
        ASSERT_EQ(ended.wait_for(30s), std::future_status::ready);
        const Status<StepFailure> result = ended.get();
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().what, StepFailure::What::Block);
        EXPECT_EQ(result.failure().blockIndex, 0);
        EXPECT_EQ(result.failure().blockTotal, kFontBlockCount);
        EXPECT_EQ(result.failure().exchange.what, ExchangeFailure::What::WrongAnswer);
        EXPECT_EQ(result.failure().exchange.attempts, 5);
        EXPECT_EQ(result.failure().exchange.lastAnswer, "07J0000NG");
    }
    // No block succeeded, so progress was never reported.
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(com1IsFree());
}

TEST_F(UploadWorkerTest, CancelEndsAnUnansweredBlockAtOnceWithoutTheClosingCommand)
{
    // A silent card never answers, so the worker stays waiting on its first block.
    start({"--silent"});
    bool finishedCalled = false;
    auto worker = std::make_unique<UploadWorker>(sequence, 1ms, [](int) {},
                                                 [&](const Status<StepFailure>&) { finishedCalled = true; });
    // The wait ensures the first frame went out before cancelling.
    card.waitForStatus([](const CardSimStatus& status) { return status.number("frames") >= 1; }, 3s);
    const auto cancelled = Clock::now();
    // Destroying the worker is the cancel.
    worker.reset();
    // A block to a silent card waits five times a second for its answer.
    EXPECT_LT(Clock::now() - cancelled, 1s);
    // A cancel does not call the finished callback.
    EXPECT_FALSE(finishedCalled);
    // The sequence is stopped by hand, which frees COM1.
    sequence.stop();
    EXPECT_TRUE(com1IsFree());
    const CardSimStatus status = card.status();
    // Exactly one frame and no finalize: no retry and no closing command followed the cancel.
    EXPECT_EQ(status.number("frames"), 1);
    EXPECT_EQ(status.number("finalized"), 0);
}

}  // namespace

}  // namespace glyphfeed
