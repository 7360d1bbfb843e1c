// The print loop: begin, each page prepared and printed, end; page counts learned while
// printing; page ranges; and the state of the context between pages.

#include "platform/print/PrintJob.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/draw/RecordingDc.h"

namespace {

using namespace platform;

class RecordingTarget : public PrintTarget {
public:
    DeviceContext& Dc() override { return dc; }
    CRect PageRect() const override { return {0, 0, 2400, 3300}; }
    bool NewPage() override {
        ++newPages;
        return newPages <= failAfter;
    }

    RecordingDc dc;
    int newPages = 0;
    int failAfter = 1000;
};

// A job of `pages` pages (set when it begins) that notes every step.
class StepJob : public PrintJob {
public:
    explicit StepJob(int pages) : pages_(pages) {}

    void OnBeginPrinting(DeviceContext& dc, CPrintInfo& info) override {
        steps.push_back("begin");
        if (pages_ > 0) {
            info.SetMaxPage(pages_);
        }
        EXPECT_EQ(info.m_rectDraw, (CRect{0, 0, 2400, 3300}));
        dc.SetTextColor(RGB(1, 1, 1));
    }
    void OnPrepareDC(DeviceContext& dc, CPrintInfo& info) override {
        steps.push_back("prepare " + std::to_string(info.m_nCurPage));
        PrintJob::OnPrepareDC(dc, info);
        // Every page starts from the state the job began with.
        EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
        dc.SetMapMode(MM_LOENGLISH);
    }
    void OnPrint(DeviceContext& dc, CPrintInfo& info) override {
        steps.push_back("print " + std::to_string(info.m_nCurPage));
        dc.SetTextColor(RGB(2, 2, 2));
    }
    void OnEndPrinting(DeviceContext&, CPrintInfo&) override { steps.push_back("end"); }

    std::vector<std::string> steps;

private:
    int pages_;
};

TEST(PrintLoop, RunsTheStepsInTheFrameworksOrder) {
    RecordingTarget target;
    StepJob job(3);
    CPrintInfo info;
    EXPECT_EQ(RunPrintJob(job, info, target), 3);
    EXPECT_EQ(job.steps, (std::vector<std::string>{"begin", "prepare 1", "print 1", "prepare 2",
                                                   "print 2", "prepare 3", "print 3", "end"}));
    EXPECT_EQ(target.newPages, 2);
}

TEST(PrintLoop, AJobWithoutAPageCountPrintsOnePageAndRangesAreKept) {
    RecordingTarget target;
    StepJob unknown(0);
    CPrintInfo info;
    EXPECT_EQ(RunPrintJob(unknown, info, target), 1);
    EXPECT_EQ(unknown.steps.back(), "end");

    RecordingTarget ranged;
    StepJob job(5);
    CPrintInfo chosen;
    chosen.SetFromPage(2);
    chosen.SetToPage(3);
    EXPECT_EQ(RunPrintJob(job, chosen, ranged), 2);
    EXPECT_EQ(job.steps, (std::vector<std::string>{"begin", "prepare 2", "print 2", "prepare 3",
                                                   "print 3", "end"}));
    // A range beyond the job's pages prints what there is.
    RecordingTarget beyond;
    StepJob shortJob(2);
    CPrintInfo wide;
    wide.SetToPage(9);
    EXPECT_EQ(RunPrintJob(shortJob, wide, beyond), 2);
}

TEST(PrintLoop, AFailingTargetStopsThePagesButTheJobStillEnds) {
    RecordingTarget target;
    target.failAfter = 1;
    StepJob job(4);
    CPrintInfo info;
    EXPECT_EQ(RunPrintJob(job, info, target), 2);
    EXPECT_EQ(job.steps.back(), "end");
}

// The progress hears each page with its place among the pages to print, and stops the pages
// when it answers no; the job still ends.
TEST(PrintLoop, TheProgressHearsEachPageAndMayStopThePages) {
    class Progress final : public PrintProgress {
    public:
        bool BeforePage(int page, int done, int count) override {
            heard.push_back({page, done, count});
            return page < stopAt;
        }
        std::vector<std::array<int, 3>> heard;
        int stopAt = 1000;
    };
    struct Case {
        int pages;
        int from;
        int stopAt;
        int printed;
        std::vector<std::array<int, 3>> heard;
    };
    const Case cases[] = {
        {3, 0, 1000, 3, {{1, 0, 3}, {2, 1, 3}, {3, 2, 3}}},
        {5, 2, 4, 2, {{2, 0, 4}, {3, 1, 4}, {4, 2, 4}}},
        // A job that does not know its page count: no count.
        {0, 0, 1000, 1, {{1, 0, 0}}},
    };
    for (const Case& c : cases) {
        RecordingTarget target;
        StepJob job(c.pages);
        CPrintInfo info;
        info.SetFromPage(c.from);
        Progress progress;
        progress.stopAt = c.stopAt;
        EXPECT_EQ(RunPrintJob(job, info, target, &progress), c.printed) << c.pages << c.stopAt;
        EXPECT_EQ(progress.heard, c.heard) << c.pages << c.stopAt;
        EXPECT_EQ(job.steps.back(), "end");
    }
}

}  // namespace
