// The bracket syntax of the gap text on any text: gap texts come from the lesson database.
#include "FuzzSupport.h"
#include "items/TracejadoText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace pel;
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QString prepared = gaptext::prepare(text);
    const gaptext::Parsed parsed = gaptext::parse(prepared);
    int numbered = 0;
    for (const gaptext::Segment& s : parsed.segments)
        numbered += s.kind != gaptext::Segment::Break;
    if (numbered > gaptext::MaxSegments)
        std::abort();
    (void)gaptext::stripBrackets(text);
    (void)gaptext::properCase(text);
    (void)gaptext::putName(text, text.left(14));
    return 0;
}
