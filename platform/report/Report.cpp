/*
 * Implements the report model: carrying code-set properties between layouts, value formatting, the
 * exact-then-float accumulator behind sums, band and element traversal, name lookups that reach
 * into sub-reports, and the binding of pipelines and callbacks. Every binding call stores into
 * root_, so a sub-report and its outermost report share the same maps. Lookups walk in
 * forEachBand's order and keep the first match. Map keys are upper-cased so names bind regardless
 * of case.
 */
#include "platform/report/Report.h"

#include <QFile>
#include <cmath>

#include "platform/report/Document.h"
#include "platform/report/Format.h"
#include "platform/sql/Errors.h"
#include "platform/sql/ExactAmount.h"

namespace platform::report {

using sql::Money;
using sql::Value;

namespace {
// Upper-casing makes "ppDetailBand1" and "PPDETAILBAND1" the same key, so a later binding under
// either spelling replaces the earlier one.
QString key(const QString& name) { return name.toUpper(); }
}  // namespace

QSizeF PageSetup::paperSizeMm() const {
    // Any paper other than A4 gets Letter's 8.5 × 11 inches in millimetres.
    QSizeF s = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    // Landscape swaps the sides, e.g. A4 becomes 297 × 210.
    return orientation == Orientation::Portrait ? s : s.transposed();
}

// ---- elements -------------------------------------------------------------

void Element::copyCodeSet(const Element& from) {
    // Only a visibility that code set is carried; one left as loaded stays as the new layout has
    // it.
    if (from.codeSet_ & kVisible) setVisible(from.visible_);
}

void Label::copyCodeSet(const Element& from) {
    Element::copyCodeSet(from);
    // The cast does not check; from must be an element of the same concrete type as this one.
    auto& f = static_cast<const Label&>(from);
    if (f.codeSet_ & kCaption) setCaption(f.caption_);
}

QString ValueElement::text(const Value& v) const {
    // The zero test comes before formatting, so a blank-when-zero element never reaches the mask
    // for zero.
    if (blankWhenZero_ && isZero(v)) return {};
    return formatValue(v, format_);
}

void ValueElement::copyCodeSet(const Element& from) {
    Element::copyCodeSet(from);
    auto& f = static_cast<const ValueElement&>(from);
    if (f.codeSet_ & kFormat) setDisplayFormat(f.format_);
}

void DataField::copyCodeSet(const Element& from) {
    // Chaining through ValueElement carries visibility and mask before the field.
    ValueElement::copyCodeSet(from);
    auto& f = static_cast<const DataField&>(from);
    if (f.codeSet_ & kField) setDataField(f.field_);
}

void Memo::copyCodeSet(const Element& from) {
    // Memo derives from Element directly, so it carries visibility, then its text and field.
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
    // The value type picks the zero: Money(), 0.0, integer 0, an empty string or a null date.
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

// Money units go back through Money::fromUnits; a float sum returns the double as it stands.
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

std::optional<QString> Sum::add(const Value& v) {
    // Invalid and NULL values leave the sum unchanged.
    if (!v.isValid() || v.isNull()) return std::nullopt;
    const bool money = v.metaType() == QMetaType::fromType<Money>();
    const int type = v.typeId();
    // Only these four types count as integers; anything else goes to the exact-text or float
    // paths.
    const bool integer = !money && (type == QMetaType::Int || type == QMetaType::LongLong ||
                                    type == QMetaType::UInt || type == QMetaType::Short);
    if (kind_ != Kind::Float) {
        // Money and integers add exactly; the total is checked before it is kept and, beyond
        // its range, returned as its exact figure with the sum left as it was.
        if (integer && kind_ == Kind::Integer) {
            qlonglong total = 0;
            // __builtin_add_overflow returns true on overflow, e.g. units_ at the 64-bit maximum
            // plus 1, and then total is not stored.
            if (!__builtin_add_overflow(units_, v.toLongLong(), &total)) {
                units_ = total;
                return std::nullopt;
            }
            // The exact total is returned with no decimals while units_ keeps its old value.
            return (sql::ExactAmount::of(units_) + sql::ExactAmount::of(v)).toString(0);
        }
        // A money sum also takes a number held as its exact text (a NUMERIC value beyond the
        // range of Money); any other text is added as a float, as before.
        std::optional<sql::ExactAmount> added;
        // Reached for a money value in either kind, or an integer value in a money sum.
        if (money || integer) {
            added = sql::ExactAmount::of(v);
        } else if (kind_ == Kind::Money && type == QMetaType::QString) {
            try {
                // Text that is not a number throws ConversionError; swallowing it leaves added
                // empty so the value is tried as a float below.
                added = sql::ExactAmount::of(v);
            } catch (const sql::ConversionError&) {
            }
        }
        if (added) {
            // An integer sum is read as whole units; a money sum as ten-thousandths.
            const sql::ExactAmount sofar = kind_ == Kind::Integer
                                               ? sql::ExactAmount::of(units_)
                                               : sql::ExactAmount(Money::fromUnits(units_));
            const sql::ExactAmount total = sofar + *added;
            const std::optional<Money> kept = total.toMoney();
            // A total beyond Money's range is returned with four decimals and the sum left as it
            // was.
            if (!kept) return total.toString(4);
            // An integer sum that takes a money value becomes a money sum from then on.
            kind_ = Kind::Money;
            units_ = kept->units();
            return std::nullopt;
        }
    }
    double d = 0;
    if (money) {
        d = v.value<Money>().toDouble();
    } else {
        bool ok = false;
        d = v.toDouble(&ok);
        // A value that does not convert to a number is skipped without changing the sum.
        if (!ok) return std::nullopt;
    }
    if (kind_ != Kind::Float) {
        // The exact total converts to a float once, e.g. 12345 money units become 1.2345; later
        // additions only add to real_.
        real_ = kind_ == Kind::Money ? double(units_) / Money::kScale : double(units_);
        kind_ = Kind::Float;
    }
    real_ += d;
    return std::nullopt;
}

// Each SubReport owns its own Report, created empty.
SubReport::SubReport() : Element(ElementType::SubReport), report_(std::make_unique<Report>()) {}
SubReport::~SubReport() = default;

Element& Band::add(std::unique_ptr<Element> e) {
    elements_.push_back(std::move(e));
    return *elements_.back();
}

// Band names are the group name plus a suffix, e.g. "ppGroup1Header", which band() can find.
Group::Group(QString name, QString field)
    : name_(std::move(name)),
      field_(std::move(field)),
      header_(BandKind::GroupHeader, name_ + QStringLiteral("Header")),
      footer_(BandKind::GroupFooter, name_ + QStringLiteral("Footer")) {}

// ---- report ---------------------------------------------------------------

Report::Report() : root_(this) { clearLayout(); }
Report::~Report() = default;

// Pipelines, callbacks and layoutFile_ are not touched, so bindings survive a reload of the
// layout.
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

// Traversal order: group headers outermost first, footers innermost first; it decides which of two
// same-named items the lookups return.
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
    // Regions recurse through walk; a sub-report runs its own forEachElement with the same fn, so
    // nested elements follow the element that holds them.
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
        // Later duplicates are ignored, though the walk still visits every element.
        if (!found && e.name().compare(name, Qt::CaseInsensitive) == 0) found = &e;
    });
    return found;
}

QString Report::quotedName() const {
    // The root's name is used, so an error raised in a sub-report names the outermost report.
    return root_->name_.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(root_->name_);
}

ReportError Report::missing(const QString& name) const {
    return ReportError(
        QStringLiteral("O elemento \"%1\" não existe no relatório%2.").arg(name, quotedName()));
}

// Own bands are searched first; then forEachElement, which already descends through nested
// sub-reports, searches the bands of each sub-report at any depth.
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

// This report's own groups win over groups of the same name inside sub-reports.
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
    // Only the pointer is kept; the dataset must still exist when the report renders.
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

// Every page is laid out before writing, so "page n of m" counts are known in the PDF.
void Report::exportPdf(const QString& path) { render().writePdf(path); }

}  // namespace platform::report
