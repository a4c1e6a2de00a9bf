#pragma once
// A paint device that hands whatever is painted on it to a paint engine of our own (to measure
// or to collect a drawing), and answers the painter's questions as a QImage of the same size at
// 96 dots per inch would: pictures drawn on it come out as they would on the bitmap.

#include <QPaintDevice>
#include <QPaintEngine>
#include <QSize>

class EngineDevice final : public QPaintDevice {
public:
    EngineDevice(QSize size, QPaintEngine& engine) : size_(size), engine_(engine) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size_;
    QPaintEngine& engine_;
};
