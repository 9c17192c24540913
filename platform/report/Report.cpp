#include "platform/report/Report.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/report/Document.h"
#include "platform/report/Format.h"

namespace platform::report {

using sql::Money;
using sql::Value;

namespace {
QString key(const QString& name) { return name.toUpper(); }
}  // namespace

QSizeF PageSetup::paperSizeMm() const {
    QSizeF s = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Portrait ? s : s.transposed();
}

// ---- elements -------------------------------------------------------------

void Element::copyCodeSet(const Element& from) {
    if (from.codeSet_ & kVisible) setVisible(from.visible_);
}

void Label::copyCodeSet(const Element& from) {
    Element::copyCodeSet(from);
    auto& f = static_cast<const Label&>(from);
    if (f.codeSet_ & kCaption) setCaption(f.caption_);
}

QString ValueElement::text(const Value& v) const {
    if (blankWhenZero_ && isZero(v)) return {};
    return formatValue(v, format_);
}

void ValueElement::copyCodeSet(const Element& from) {
    Element::copyCodeSet(from);
    auto& f = static_cast<const ValueElement&>(from);
    if (f.codeSet_ & kFormat) setDisplayFormat(f.format_);
}

void DataField::copyCodeSet(const Element& from) {
    ValueElement::copyCodeSet(from);
    auto& f = static_cast<const DataField&>(from);
    if (f.codeSet_ & kField) setDataField(f.field_);
}

void Memo::copyCodeSet(const Element& from) {
    Element::copyCodeSet(from);
    auto& f = static_cast<const Memo&>(from);
    if (f.codeSet_ & kText) setText(f.text_);
    if (f.codeSet_ & kField) setDataField(f.field_);
}

void Sum::copyCodeSet(const Element& from) {
    ValueElement::copyCodeSet(from);
    auto& f = static_cast<const Sum&>(from);
    if (f.codeSet_ & kField) setDataField(f.field_);
}

Element& Region::add(std::unique_ptr<Element> e) {
    elements_.push_back(std::move(e));
    return *elements_.back();
}

void Variable::reset() {
    switch (valueType_) {
        case ValueType::Money:
            value_ = QVariant::fromValue(Money());
            break;
        case ValueType::Float:
            value_ = 0.0;
            break;
        case ValueType::Integer:
            value_ = qlonglong(0);
            break;
        case ValueType::String:
            value_ = QString();
            break;
        case ValueType::Date:
            value_ = QDate();
            break;
    }
}

Value Sum::value() const {
    switch (kind_) {
        case Kind::Integer:
            return qlonglong(units_);
        case Kind::Money:
            return QVariant::fromValue(Money::fromUnits(units_));
        case Kind::Float:
            return real_;
    }
    return {};
}

namespace {

// Totals are worked out wide enough to hold any sum of two 64-bit counts, so one beyond the
// range is known exactly before it is refused.
__extension__ using Wide = __int128;
__extension__ using UWide = unsigned __int128;

bool fitsUnits(Wide w) {
    return w >= Wide(std::numeric_limits<int64_t>::min()) &&
           w <= Wide(std::numeric_limits<int64_t>::max());
}

// `w` written out plainly, with `decimals` digits after a '.'.
QString wideText(Wide w, int decimals) {
    const bool negative = w < 0;
    UWide a = negative ? UWide(-(w + 1)) + 1 : UWide(w);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(a % 10)));
        a /= 10;
    } while (a != 0);
    if (decimals > 0) {
        digits = digits.rightJustified(decimals + 1, u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

// A number held as its exact text ("-1000000000000000.00", as a NUMERIC value beyond the
// range of Money is read): its match, or no match for any other text.
QRegularExpressionMatch plainNumber(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^(-?)0*(\\d+)(?:\\.(\\d+))?$"));
    return plain.match(text);
}

// Such a number in ten-thousandths, rounded half away from zero; nothing when its whole part
// is too long to be counted (it is then beyond any range).
std::optional<Wide> textUnits(const QRegularExpressionMatch& m) {
    const QString whole = m.captured(2), fraction = m.captured(3);
    if (whole.size() > 30) return std::nullopt;
    Wide units = 0;
    for (QChar c : whole) units = units * 10 + c.digitValue();
    for (int i = 0; i < 4; ++i)
        units = units * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    if (fraction.size() > 4 && fraction[4].digitValue() >= 5) ++units;
    return m.captured(1).isEmpty() ? units : -units;
}

}  // namespace

std::optional<QString> Sum::add(const Value& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    // An exact total (in ten-thousandths once money is involved), checked before it is kept.
    const auto keep = [this](Wide total, Kind kind) -> std::optional<QString> {
        if (!fitsUnits(total)) return wideText(total, kind == Kind::Money ? 4 : 0);
        kind_ = kind;
        units_ = qlonglong(total);
        return std::nullopt;
    };
    if (v.metaType() == QMetaType::fromType<Money>()) {
        const int64_t u = v.value<Money>().units();
        if (kind_ == Kind::Float) {
            real_ += double(u) / Money::kScale;
            return std::nullopt;
        }
        if (kind_ == Kind::Integer) return keep(Wide(units_) * Money::kScale + u, Kind::Money);
        return keep(Wide(units_) + u, Kind::Money);
    }
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short: {
            const qlonglong i = v.toLongLong();
            if (kind_ == Kind::Float) {
                real_ += double(i);
                return std::nullopt;
            }
            if (kind_ == Kind::Money) return keep(Wide(units_) + Wide(i) * Money::kScale, kind_);
            return keep(Wide(units_) + i, kind_);
        }
        default: {
            if (kind_ == Kind::Money && v.typeId() == QMetaType::QString) {
                const QString text = v.toString();
                if (const QRegularExpressionMatch m = plainNumber(text); m.hasMatch()) {
                    const std::optional<Wide> u = textUnits(m);
                    return u ? keep(Wide(units_) + *u, kind_) : std::optional<QString>(text);
                }
            }
            bool ok = false;
            double d = v.toDouble(&ok);
            if (!ok) return std::nullopt;
            if (kind_ != Kind::Float) {
                real_ = kind_ == Kind::Money ? double(units_) / Money::kScale : double(units_);
                kind_ = Kind::Float;
            }
            real_ += d;
            return std::nullopt;
        }
    }
}

SubReport::SubReport() : Element(ElementType::SubReport), report_(std::make_unique<Report>()) {}
SubReport::~SubReport() = default;

Element& Band::add(std::unique_ptr<Element> e) {
    elements_.push_back(std::move(e));
    return *elements_.back();
}

Group::Group(QString name, QString field)
    : name_(std::move(name)),
      field_(std::move(field)),
      header_(BandKind::GroupHeader, name_ + QStringLiteral("Header")),
      footer_(BandKind::GroupFooter, name_ + QStringLiteral("Footer")) {}

// ---- report ---------------------------------------------------------------

Report::Report() : root_(this) { clearLayout(); }
Report::~Report() = default;

void Report::clearLayout() {
    name_.clear();
    pipeline_.clear();
    page_ = PageSetup();
    title_ = std::make_unique<Band>(BandKind::Title, QStringLiteral("title"));
    pageHeader_ = std::make_unique<Band>(BandKind::PageHeader, QStringLiteral("pageHeader"));
    detail_ = std::make_unique<Band>(BandKind::Detail, QStringLiteral("detail"));
    pageFooter_ = std::make_unique<Band>(BandKind::PageFooter, QStringLiteral("pageFooter"));
    summary_ = std::make_unique<Band>(BandKind::Summary, QStringLiteral("summary"));
    groups_.clear();
}

Group& Report::addGroup(const QString& name, const QString& field) {
    groups_.push_back(std::make_unique<Group>(name, field));
    return *groups_.back();
}

void Report::forEachBand(const std::function<void(Band&)>& fn) {
    fn(*title_);
    fn(*pageHeader_);
    for (auto& g : groups_) fn(g->header());
    fn(*detail_);
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) fn((*it)->footer());
    fn(*summary_);
    fn(*pageFooter_);
}

void Report::forEachElement(const std::function<void(Element&)>& fn) {
    std::function<void(const ElementList&)> walk = [&](const ElementList& list) {
        for (auto& e : list) {
            fn(*e);
            if (e->type() == ElementType::Region)
                walk(static_cast<Region&>(*e).elements());
            else if (e->type() == ElementType::SubReport)
                static_cast<SubReport&>(*e).report().forEachElement(fn);
        }
    };
    forEachBand([&](Band& b) { walk(b.elements()); });
}

Element* Report::findElement(const QString& name) {
    Element* found = nullptr;
    forEachElement([&](Element& e) {
        if (!found && e.name().compare(name, Qt::CaseInsensitive) == 0) found = &e;
    });
    return found;
}

QString Report::quotedName() const {
    return root_->name_.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(root_->name_);
}

ReportError Report::missing(const QString& name) const {
    return ReportError(
        QStringLiteral("O elemento \"%1\" não existe no relatório%2.").arg(name, quotedName()));
}

Band& Report::band(const QString& name) {
    Band* found = nullptr;
    std::function<void(Report&)> walk = [&](Report& r) {
        r.forEachBand([&](Band& b) {
            if (!found && b.name().compare(name, Qt::CaseInsensitive) == 0) found = &b;
        });
        r.forEachElement([&](Element& e) {
            if (!found && e.type() == ElementType::SubReport)
                static_cast<SubReport&>(e).report().forEachBand([&](Band& b) {
                    if (!found && b.name().compare(name, Qt::CaseInsensitive) == 0) found = &b;
                });
        });
    };
    walk(*this);
    if (!found)
        throw ReportError(
            QStringLiteral("A banda \"%1\" não existe no relatório%2.").arg(name, quotedName()));
    return *found;
}

Group& Report::group(const QString& name) {
    for (auto& g : groups_)
        if (g->name().compare(name, Qt::CaseInsensitive) == 0) return *g;
    Group* found = nullptr;
    forEachElement([&](Element& e) {
        if (found || e.type() != ElementType::SubReport) return;
        for (auto& g : static_cast<SubReport&>(e).report().groups_)
            if (!found && g->name().compare(name, Qt::CaseInsensitive) == 0) found = g.get();
    });
    if (!found)
        throw ReportError(
            QStringLiteral("O grupo \"%1\" não existe no relatório%2.").arg(name, quotedName()));
    return *found;
}

void Report::setPipeline(const QString& name, sql::Dataset& dataset) {
    root_->pipelines_[key(name)] = &dataset;
}
void Report::onBeforePrint(const QString& bandName, BandCallback cb) {
    root_->bandCallbacks_[key(bandName)] = std::move(cb);
}
void Report::onCalc(const QString& variableName, CalcCallback cb) {
    root_->calcCallbacks_[key(variableName)] = std::move(cb);
}
void Report::onGetText(const QString& elementName, TextCallback cb) {
    root_->textCallbacks_[key(elementName)] = std::move(cb);
}

void Report::exportPdf(const QString& path) { render().writePdf(path); }

}  // namespace platform::report
