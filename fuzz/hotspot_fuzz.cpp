// The hot-spot map reader on any text: maps lie beside the pictures on the course disc. Each area
// read must answer exactly for the points it covers, and the map must survive its own text.
#include "FuzzSupport.h"
#include "widgets/HotSpotMap.h"

#include <cstdlib>

namespace {

bool covers(const QRect& r, const QPoint& p)
{
    // In 64 bits, so that the check itself cannot overflow.
    const qint64 x = p.x(), y = p.y();
    return x >= r.x() && y >= r.y() && x < qint64(r.x()) + r.width() && y < qint64(r.y()) + r.height();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pel;
    QStringList errors;
    const HotSpotMap map = HotSpotMap::parse(QString::fromUtf8(fuzz::bytes(data, size)), &errors);
    for (const HotSpotMap::Area& a : map.areas()) {
        if (a.rect.width() <= 0 || a.rect.height() <= 0)
            std::abort();
        for (const QPoint p : {QPoint(0, 0), a.rect.topLeft(), QPoint(a.rect.x() - 1, a.rect.y())})
            if (a.rect.contains(p) != covers(a.rect, p))
                std::abort();
    }
    const HotSpotMap again = HotSpotMap::parse(map.toText());
    if (again.areas().size() != map.areas().size() || again.size() != map.size())
        std::abort();
    return 0;
}
