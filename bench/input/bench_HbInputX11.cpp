// SPDX-License-Identifier: MIT
// The cost of one raw input event from the X event to the recorder's signals, against the
// cost of asking the X server for the pointer once (what any Qt program pays for QCursor::pos).
// Time is HbClock's manual time, stepped per event as a device reporting at that rate would.
#include "core/HbClock.h"
#include "platform/HbInputX11.h"
#include "recorder/HbRecorder.h"

#include <QCursor>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

using RawEvent = HbInputX11::RawEvent;

constexpr quint32 kLeftButton = 1;
constexpr quint32 kKeyA = 38;   // in the default evdev keymap

// Keeps each benchmark's CPU and wall time per event for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime()};
        }
    }
    std::map<std::string, std::pair<double, double>> times;   // ns per event: CPU, wall
};

struct Bench
{
    HbInputX11 *input = nullptr;
    qint64 signalled = 0;       // events out of the recorder's generic signal
    bool buttonDown = false;    // kept across Google Benchmark's runs: every event is a change
    bool keyDown = false;
    qint64 now = QDateTime(QDate(2025, 5, 6), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();

    void step(qint64 msecs)
    {
        now += msecs;
        HbClock::setCurrentDateTime(QDateTime::fromMSecsSinceEpoch(now, Qt::UTC));
    }
};

// Left button down and up in turn, msecs apart: each event changes a button, passes the
// filter and is re-emitted through every signal of the recorder.
void mouseButton(benchmark::State &state, Bench *bench, qint64 msecs)
{
    const qint64 before = bench->signalled;
    for (auto _ : state) {
        bench->step(msecs);
        bench->buttonDown = !bench->buttonDown;
        bench->input->simulateRawEvent(bench->buttonDown ? RawEvent::ButtonPress : RawEvent::ButtonRelease,
                                       kLeftButton, false);
    }
    if (bench->signalled - before != qint64(state.iterations()))
        state.SkipWithError("not every event reached the recorder's signals");
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillmaren"));
    benchmark::Initialize(&argc, argv);

    Bench bench;
    HbClock::setManual(QDateTime::fromMSecsSinceEpoch(bench.now, Qt::UTC));
    auto input = std::make_unique<HbInputX11>();
    bench.input = input.get();
    HbRecorder_ recorder(std::move(input));
    recorder.start();
    if (!bench.input->simulateRawEvent(RawEvent::Motion, 0, false)) {
        std::fprintf(stderr, "No X11 raw input here: run bench/input.sh (it starts an X server).\n");
        return 1;
    }
    QObject::connect(&recorder, qOverload<const HbRecorderEventPtr &>(&HbRecorder_::event), &recorder,
                     [&bench](const HbRecorderEventPtr &) { ++bench.signalled; });

    // Process time: Qt's X reader thread works for every round trip too.
    // The baseline: one pointer query through Qt, a round trip to the server.
    benchmark::RegisterBenchmark("pointerQuery", [](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(QCursor::pos());
    })->Unit(benchmark::kNanosecond)->MeasureProcessCPUTime();
    // A mouse reporting 1000 times a second: the pointer is read for every eighth event,
    // without waiting for the answer.
    benchmark::RegisterBenchmark("mouseButton1000Hz", mouseButton, &bench, qint64(1))
        ->Unit(benchmark::kNanosecond)->MeasureProcessCPUTime();
    // A mouse reporting 125 times a second: every event waits for a pointer reading.
    benchmark::RegisterBenchmark("mouseButton125Hz", mouseButton, &bench, qint64(8))
        ->Unit(benchmark::kNanosecond)->MeasureProcessCPUTime();
    // Keys need no pointer.
    benchmark::RegisterBenchmark("key", [&bench](benchmark::State &state) {
        const qint64 before = bench.signalled;
        for (auto _ : state) {
            bench.step(1);
            bench.keyDown = !bench.keyDown;
            bench.input->simulateRawEvent(bench.keyDown ? RawEvent::KeyPress : RawEvent::KeyRelease, kKeyA, false);
        }
        if (bench.signalled - before != qint64(state.iterations()))
            state.SkipWithError("not every event reached the recorder's signals");
    })->Unit(benchmark::kNanosecond)->MeasureProcessCPUTime();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto baseline = reporter.times.find("pointerQuery");
    if (baseline == reporter.times.end())
        return 0;
    // Events a second of each: as often as the device reports, 1000 for a fast typist's worst.
    const std::map<std::string, double> rates = {{"mouseButton1000Hz", 1000}, {"mouseButton125Hz", 125}, {"key", 1000}};
    std::printf("\nPer event, against one pointer query (CPU %.0f ns, wall %.0f ns):\n", baseline->second.first,
                baseline->second.second);
    for (const auto &[name, time] : reporter.times) {
        const auto rate = rates.find(name);
        if (rate == rates.end())
            continue;
        std::printf("  %-18s CPU %6.0f ns = %4.2fx, wall %6.0f ns = %4.2fx; %4.0f a second: %.2f%% of a core\n",
                    name.c_str(), time.first, time.first / baseline->second.first, time.second,
                    time.second / baseline->second.second, rate->second, time.first * rate->second / 1e7);
    }
    return 0;
}
