#pragma once
// What the benchmarks share: a console reporter that keeps each run's real time and counters for
// the ratios printed at the end, the peak memory of a piece of work in the process doing it, and
// the export benchmarks' pictogram.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters)
                    counters[run.benchmark_name()][name] = counter.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The first run whose name starts with `prefix`, or an empty name.
    std::string find(const std::string& prefix) const
    {
        for (const auto& [name, time] : times)
            if (name.rfind(prefix, 0) == 0)
                return name;
        return {};
    }
    std::map<std::string, double> times;
    std::map<std::string, std::map<std::string, double>> counters;
};

// A line of /proc/self/status in kilobytes, or -1.
inline long statusKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(static_cast<qsizetype>(std::strlen(key))).trimmed().split(' ').front().toLong();
    return -1;
}

struct PeakMemory {
    long peakKilobytes = -1;  // the process's peak while the work ran
    long startKilobytes = -1; // the process before it: Qt, its fonts, the libraries
};

// Runs `work` and measures the process's peak resident memory from its start. The peak is reset
// first: a process started by a fork keeps the peak of the benchmark that started it.
template <typename Work>
PeakMemory peakMemoryOf(Work&& work)
{
    PeakMemory result;
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return result;
    clear.close();
    const long start = statusKilobytes("VmRSS:");
    work();
    result.peakKilobytes = statusKilobytes("VmHWM:");
    result.startKilobytes = start;
    return result;
}

// A 1000 x 800 pictogram on white: a black ring, a red triangle and a blue bar.
inline void drawPictogram(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 60));
    p.drawEllipse(QPointF(500, 400), 330, 330);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 20, 30));
    p.drawPolygon(QPolygonF({QPointF(500, 150), QPointF(720, 560), QPointF(280, 560)}));
    p.setBrush(QColor(20, 60, 200));
    p.drawRect(150, 640, 700, 90);
}

// The pictogram as folder/pictogram.png, drawn on a width x height picture (1000 x 800 by
// default, stretched to any other size); its path.
inline QString makePictogram(const QString& folder, int width = 1000, int height = 800)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(width / 1000.0, height / 800.0);
    drawPictogram(p);
    p.end();
    const QString path = folder + QStringLiteral("/pictogram.png");
    img.save(path, "png");
    return path;
}
