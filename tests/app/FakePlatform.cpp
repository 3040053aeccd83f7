/*
 * Fakes the platform's drawing and lookup services for tests: each canvas a device creates appends
 * its acquire, release, move, line and rectangle calls as text to the shared FakePlatform::Log,
 * while window, atom and hotkey queries are answered from FakePlatform's public fields.
 */
#include "FakePlatform.h"

namespace {

QString pointText(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

class RecordingCanvas : public platform::Canvas {
public:
    // Construction and destruction are both logged, so the log shows each canvas's lifetime, e.g.
    // "release" then "acquire" when one canvas is swapped for another.
    explicit RecordingCanvas(FakePlatform::Log& log) : m_log(log) { m_log.calls << QStringLiteral("acquire"); }
    ~RecordingCanvas() override { m_log.calls << QStringLiteral("release"); }

    void setPen(platform::TColor color, int width, platform::PenMode mode) override
    {
        m_pen = QStringLiteral("pen %1 %2 %3")
                    .arg(color)
                    .arg(width)
                    .arg(mode == platform::PenMode::Mask ? QStringLiteral("mask") : QStringLiteral("copy"));
    }
    void setBrush(platform::TColor color, platform::BrushStyle style) override
    {
        m_brush = QStringLiteral("brush %1 %2")
                      .arg(color)
                      .arg(style == platform::BrushStyle::Solid ? QStringLiteral("solid") : QStringLiteral("clear"));
    }
    QPoint penPos() const override { return m_pos; }
    void moveTo(QPoint p) override
    {
        m_log.calls << QStringLiteral("move %1").arg(pointText(p));
        m_pos = p;
    }
    void lineTo(QPoint p) override
    {
        m_log.calls << QStringLiteral("line %1 -> %2 (%3)").arg(pointText(m_pos), pointText(p), m_pen);
        m_pos = p;
    }
    void rectangle(const QRect& r) override
    {
        m_log.calls << QStringLiteral("rect %1,%2 %3x%4 (%5, %6)")
                           .arg(r.x())
                           .arg(r.y())
                           .arg(r.width())
                           .arg(r.height())
                           .arg(m_pen, m_brush);
    }

private:
    FakePlatform::Log& m_log;
    QPoint m_pos;
    QString m_pen;
    QString m_brush;
};

class FakeDevice : public platform::ScreenDevice {
public:
    FakeDevice(FakePlatform::Log& log, platform::CanvasKind kind) : m_log(log), m_kind(kind) {}
    std::unique_ptr<platform::Canvas> createCanvas() override { return std::make_unique<RecordingCanvas>(m_log); }
    platform::CanvasKind kind() const override { return m_kind; }

private:
    FakePlatform::Log& m_log;
    platform::CanvasKind m_kind;
};

} // namespace

std::unique_ptr<platform::ScreenDevice> FakePlatform::getDesktopDevice(platform::CanvasKind kind)
{
    if (kind == platform::CanvasKind::Overlay)
        log.calls << QStringLiteral("overlay");
    return std::make_unique<FakeDevice>(log, kind);
}

std::optional<QRect> FakePlatform::windowRectAt(QPoint p)
{
    // The first containing rectangle in list order wins, which is the top-most one;
    // QRect::contains counts edge points as inside.
    for (const QRect& r : windows)
        if (r.contains(p))
            return r;
    return std::nullopt;
}

std::uint32_t FakePlatform::addAtom(const QString& name)
{
    // The size is read before inserting, so new names count up from 0xC000 (first 0xC000, second
    // 0xC001), and a repeated name keeps and returns its earlier id.
    const auto [it, added] = atoms.emplace(name, static_cast<std::uint32_t>(0xC000 + atoms.size()));
    return it->second;
}

bool FakePlatform::registerHotkey(std::uint32_t id, unsigned modifiers, std::uint16_t vk)
{
    const auto combination = std::make_pair(modifiers, vk);
    if (takenElsewhere.count(combination))
        return false;
    // A refusal leaves the id's old binding in place; an id may re-register its own combination,
    // and a success replaces its previous one.
    for (const auto& [otherId, other] : registered)
        if (otherId != id && other == combination)
            return false;
    registered[id] = combination;
    return true;
}
