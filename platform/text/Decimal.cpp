#include "platform/text/Decimal.h"

#include <cmath>
#include <cstdio>

namespace platform::text {

QString fixedText(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value)) return QString::number(value);
    // 18 significant digits: d.ddddddddddddddddde±x
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    const QString s = QString::fromLatin1(buf);
    const int e = s.indexOf(u'e');
    QString digits = s.left(e);
    digits.remove(u'.');
    const int exponent = s.mid(e + 1).toInt();
    // digits[i] has the weight 10^(exponent - i); keep the weights down to 10^-decimals.
    int keep = exponent + 1 + decimals;  // digits kept
    QString kept;
    bool roundUp = false;
    if (keep < 0) {
        kept = QString();
    } else {
        kept = digits.left(keep);
        if (keep < digits.size()) roundUp = digits[keep] >= u'5';
        while (kept.size() < keep) kept += u'0';
    }
    // An integer of `keep` digits scaled by 10^-decimals; pad on the left so
    // there is at least one integer digit.
    while (kept.size() < decimals + 1) kept.prepend(u'0');
    if (roundUp) {
        int i = kept.size() - 1;
        while (i >= 0 && kept[i] == u'9') kept[i--] = u'0';
        if (i >= 0)
            kept[i] = QChar(kept[i].unicode() + 1);
        else
            kept.prepend(u'1');
    }
    QString intPart = kept.left(kept.size() - decimals);
    while (intPart.size() > 1 && intPart[0] == u'0') intPart.remove(0, 1);
    QString out = intPart;
    if (decimals > 0) out += u'.' + kept.right(decimals);
    bool zero = true;
    for (QChar c : out)
        if (c != u'0' && c != u'.') zero = false;
    if (value < 0 && !zero) out.prepend(u'-');
    return out;
}

}  // namespace platform::text
