// Generation of a report into pages. The data pipelines are walked once; every
// band is laid out into draw items of its page, and the page numbers and the
// page count are resolved when a page is painted, so "page n of m" needs no
// second walk of the data.

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <deque>
#include <limits>
#include <map>

#include "platform/report/Document.h"
#include "platform/report/Format.h"
#include "platform/report/Report.h"

namespace platform::report {

using sql::Value;

// Binds a pipeline to its dataset. Keys are upper-cased on both sides, so find("nome") and
// find("NOME") give the same column, and an unknown field gives -1.
struct Row::Source {
    QString name;
    sql::Dataset* ds = nullptr;
    QHash<QString, int> index;  // upper-case field name -> column

    int find(const QString& field) const { return index.value(field.toUpper(), -1); }
};

// Both name checks run even when the row holds no values, so a misspelled field fails even on an
// empty pipeline.
Value Row::value(const QString& field) const {
    if (!src_)
        throw ReportError(
            QStringLiteral("O campo \"%1\" foi pedido num relatório sem pipeline de dados.")
                .arg(field));
    int i = src_->find(field);
    if (i < 0)
        throw ReportError(
            QStringLiteral("O campo \"%1\" não existe no pipeline \"%2\".").arg(field, src_->name));
    // A row without a snapshot, such as the row for an empty pipeline, reads every field as an
    // empty Value.
    if (!values_) return {};
    return (*values_)[i];
}

// Lays a report out into a Document. run moves doc_ out when it finishes, so each instance serves
// a single run.
class Renderer {
public:
    explicit Renderer(Report& root) : root_(root) {}
    Document run();

private:
    using Snapshot = std::shared_ptr<const std::vector<Value>>;
    // Tolerance in dots for comparing positions, so rounding alone cannot trigger a page break or
    // a cut.
    static constexpr double kEps = 0.01;

    // One walk of a report or sub-report.
    struct Run {
        Report* report = nullptr;
        Row::Source* src = nullptr;
        std::vector<Variable*> variables;
        std::vector<Sum*> sums;
    };
    struct Built {
        std::vector<DrawItem> items;  // x absolute, y relative to the band's top
        double height = 0;            // dots
        double fixedHeight = 0;       // the band's own height
        bool splittable = false;
        std::vector<SubReport*> subs;
        // Indexes into items of DataField texts that cutOverlaps may shorten.
        std::vector<size_t> cuttable;  // left-aligned text values among the items
    };
    // Where a group that keeps together began.
    struct Keep {
        // Index into pages_ where the kept group began.
        int page;
        // Size of that page's item list when the group began; items from this index on move with
        // the group.
        size_t item;
        double y;
    };

    // Converts millimetres of the layout to dots of the document.
    static double dots(double mm) { return mm * Document::dotsPerMm(); }
    // A point is 1/72 inch, so this scales points by the document's dots per inch.
    static double ptToDots(double pt) { return pt * Document::kDpi / 72.0; }

    void runReport(Report& r);
    void startGroup(Run& run, int level, const Row& row, std::vector<bool>& kept,
                    std::vector<int>& instances);
    void endGroup(Run& run, int level, const Row& row, std::vector<bool>& kept);
    void calc(Run& run, CalcOn on, const QString& group, const Row& row);
    void placeBand(Run& run, Band& b, const Row& row);
    void placeFixed(Run* run, Band& b, const Row& row, double y);
    void put(std::vector<DrawItem>& items, double yBase);
    Built build(Run* run, Band& b, const Row& row);
    void buildList(Run* run, const ElementList& list, QPointF origin, const Row& row, Built& out);
    void addText(Built& out, const Element& e, const QRectF& r, const QString& text,
                 DrawItem::Kind kind = DrawItem::Kind::Text);
    QString applyGetText(const Element& e, QString text, const Row& row);
    void cutOverlaps(Built& out);
    void startPage();
    void finishPage();
    void breakPage();
    Row::Source* source(Report& r);
    int font(const QFont& f);
    int style(const QPen& pen, const QBrush& brush = Qt::NoBrush);
    bool fireBand(Band& b, const Row& row);
    ReportError totalOutOfRange(const Sum& s, const QString& total) const;

    Report& root_;
    Document doc_;
    // A single timestamp for the whole run, so every page shows the same print date and time.
    QDateTime printed_;
    // Positions in dots from the paper's top-left corner. y_ is the cursor on the current page,
    // and page_ stays -1 until the first page starts.
    double left_ = 0, top_ = 0, bodyTop_ = 0, bodyBottom_ = 0, footerTop_ = 0, y_ = 0;
    int page_ = -1;
    // Records of the main report shown by the page header (the record about
    // to print) and the page footer (the last one printed on the page).
    Row headerRow_, footerRow_;
    // A stack: startGroup pushes and endGroup pops, so the entries follow the nesting of the
    // groups that keep together.
    std::vector<Keep> keeps_;
    // A deque, because emplace_back leaves earlier elements in place, so the pointers held by
    // sourceOf_ and by Rows stay valid.
    std::deque<Row::Source> sources_;
    std::map<const Report*, Row::Source*> sourceOf_;
    // Datasets whose records an enclosing run is walking right now.
    std::vector<sql::Dataset*> walking_;
    QHash<QFont, int> fonts_;
    // QImage::cacheKey -> index in doc_.images_.
    QHash<qint64, int> images_;
    QString shownTitle_;  // the first text printed by an element that is the report's title
};

Document Report::render() {
    // A sub-report renders its root instead, so the whole tree is always laid out from the top.
    if (root_ != this) return root_->render();
    return Renderer(*this).run();
}

// ---- resources --------------------------------------------------------------

int Renderer::font(const QFont& f) {
    // The cache is keyed by the font as designed, before any conversion.
    auto it = fonts_.constFind(f);
    if (it != fonts_.constEnd()) return *it;
    // Sizes in dots of the document; the painter's scale maps them to the device.
    QFont px = f;
    // The point size becomes a pixel size in dots, at least 1; a font without a point size
    // (pointSizeF of -1) is treated as 8 pt.
    px.setPixelSize(std::max(1, qRound(ptToDots(f.pointSizeF() > 0 ? f.pointSizeF() : 8))));
    px.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: the text of a PDF stays searchable and copyable letter by letter.
    px.setStyleStrategy(QFont::PreferNoShaping);
    doc_.fonts_.push_back(px);
    int i = int(doc_.fonts_.size()) - 1;
    fonts_.insert(f, i);
    return i;
}

// A linear search shares one index among equal pen and brush pairs.
int Renderer::style(const QPen& pen, const QBrush& brush) {
    DrawStyle s{pen, brush};
    for (size_t i = 0; i < doc_.styles_.size(); ++i)
        if (doc_.styles_[i] == s) return int(i);
    doc_.styles_.push_back(s);
    return int(doc_.styles_.size()) - 1;
}

Row::Source* Renderer::source(Report& r) {
    // A report without a pipeline gets no source; runReport then prints its detail band once, with
    // an empty Row.
    if (r.pipelineName().isEmpty()) return nullptr;
    // Pipelines are registered on the root under upper-case names.
    auto it = root_.pipelines_.find(r.pipelineName().toUpper());
    if (it == root_.pipelines_.end() || !it->second)
        throw ReportError(QStringLiteral("O pipeline \"%1\" do relatório%2 não foi ligado a dados.")
                              .arg(r.pipelineName(), root_.quotedName()));
    sql::Dataset* ds = it->second;
    if (!ds->active())
        throw ReportError(
            QStringLiteral("Os dados do pipeline \"%1\" não estão abertos.").arg(r.pipelineName()));
    // Walking this dataset would call first() on it and move the cursor of the enclosing run that
    // is mid-walk; the summary is allowed because runReport releases the dataset before it.
    if (std::find(walking_.begin(), walking_.end(), ds) != walking_.end())
        throw ReportError(
            QStringLiteral("O pipeline \"%1\" já está sendo percorrido pelo relatório que contém "
                           "este sub-relatório; ponha o sub-relatório na banda de resumo.")
                .arg(r.pipelineName()));
    // One source per report and render: a sub-report in the detail band
    // reuses its field index for every record of its parent.
    auto cached = sourceOf_.find(&r);
    // The cache holds only while the same dataset is still bound; otherwise a new source is built.
    if (cached != sourceOf_.end() && cached->second->ds == ds) return cached->second;
    Row::Source& s = sources_.emplace_back();
    s.name = r.pipelineName();
    s.ds = ds;
    for (int i = 0; i < ds->fieldCount(); ++i) s.index.insert(ds->fieldDef(i).name.toUpper(), i);
    sourceOf_[&r] = &s;
    return &s;
}

// ---- pages ------------------------------------------------------------------

Document Renderer::run() {
    // A print time set on the report is used as given; otherwise the current time is taken.
    printed_ = root_.printDateTime_.isValid() ? root_.printDateTime_ : QDateTime::currentDateTime();
    doc_.setup_ = root_.pageSetup();
    doc_.title_ = root_.name();
    doc_.name_ = root_.layoutFile().isEmpty() ? root_.name() : root_.layoutFile();
    const PageSetup& ps = doc_.setup_;
    QSizeF paper = ps.paperSizeMm();
    left_ = dots(ps.margins.left());
    top_ = dots(ps.margins.top());
    // Example: on 297 mm paper with a 10 mm bottom margin and a visible 15 mm footer, the footer
    // starts at 272 mm, which is also where the body ends.
    footerTop_ = dots(paper.height() - ps.margins.bottom());
    if (root_.pageFooter().visible()) footerTop_ -= dots(root_.pageFooter().height());
    bodyBottom_ = footerTop_;
    // Runs before any data is read or any page exists.
    if (root_.beforePrint) root_.beforePrint();
    runReport(root_);
    // Ensures that a page exists before the closing footer is placed.
    if (page_ < 0) startPage();
    finishPage();
    // The title as printed replaces both the title and the name, so the preview's window title and
    // proposed PDF name follow it.
    if (!shownTitle_.isEmpty()) doc_.title_ = doc_.name_ = shownTitle_;
    return std::move(doc_);
}

void Renderer::startPage() {
    doc_.pages_.emplace_back();
    ++page_;
    y_ = top_;
    Band& h = root_.pageHeader();
    // The header is laid out with headerRow_, the record about to print on the new page.
    if (fireBand(h, headerRow_)) {
        Built b = build(nullptr, h, headerRow_);
        put(b.items, y_);
        y_ += b.height;
    }
    // Content on this page starts below the header.
    bodyTop_ = y_;
}

void Renderer::finishPage() {
    Band& f = root_.pageFooter();
    if (fireBand(f, footerRow_)) {
        Built b = build(nullptr, f, footerRow_);
        // The footer sits at the fixed footerTop_, not at the cursor.
        put(b.items, footerTop_);
    }
}

// A group that keeps together and began on this page below its top moves
// with everything printed since to the next page.
void Renderer::breakPage() {
    auto& items = doc_.pages_[page_].items;
    // The first match in push order is the outermost kept group begun on this page. A group that
    // began at the body top is excluded, since moving it would not give it more room.
    auto k = std::find_if(keeps_.begin(), keeps_.end(), [&](const Keep& kp) {
        return kp.page == page_ && kp.y > bodyTop_ + kEps;
    });
    std::vector<DrawItem> moved;
    double oldY = y_;
    Keep from{};
    if (k != keeps_.end()) {
        from = *k;
        // Everything printed since the group began is taken off the full page.
        moved.assign(std::make_move_iterator(items.begin() + from.item),
                     std::make_move_iterator(items.end()));
        items.erase(items.begin() + from.item, items.end());
    }
    finishPage();
    startPage();
    if (!moved.empty() || k != keeps_.end()) {
        auto& now = doc_.pages_[page_].items;
        // Example: the group began at y 2000 and the new body starts at 300, so dy is -1700, the
        // items move up by that amount and a cursor at 2600 becomes 900. With no keep, from is
        // zero and nothing moves.
        double dy = y_ - from.y;
        size_t base = now.size();
        for (auto& it : moved) {
            it.rect.translate(0, dy);
            now.push_back(std::move(it));
        }
        // Keeps that pointed into the moved range are retargeted to the new page, their indices
        // shifted to where the moved items now sit.
        for (auto& kp : keeps_)
            if (kp.page == page_ - 1 && kp.item >= from.item) {
                kp.page = page_;
                kp.item = kp.item - from.item + base;
                kp.y += dy;
            }
        y_ = oldY + dy;
    }
}

void Renderer::put(std::vector<DrawItem>& items, double yBase) {
    auto& page = doc_.pages_[page_].items;
    for (auto& it : items) {
        // Band items are relative to the band's top; yBase makes them absolute on the page.
        it.rect.translate(0, yBase);
        page.push_back(std::move(it));
    }
    // The moved-from items are cleared, so the caller's vector cannot be placed twice.
    items.clear();
}

// ---- walking the data -------------------------------------------------------

void Renderer::runReport(Report& r) {
    Run run;
    run.report = &r;
    // Recurses into regions; only Variables and Sums are collected.
    std::function<void(const ElementList&)> collect = [&](const ElementList& list) {
        for (auto& e : list) {
            if (e->type() == ElementType::Variable)
                run.variables.push_back(static_cast<Variable*>(e.get()));
            else if (e->type() == ElementType::Sum)
                run.sums.push_back(static_cast<Sum*>(e.get()));
            else if (e->type() == ElementType::Region)
                collect(static_cast<Region&>(*e).elements());
        }
    };
    r.forEachBand([&](Band& b) { collect(b.elements()); });
    // Variables are reset on every run, so a sub-report in a detail band starts fresh for each
    // parent record.
    for (Variable* v : run.variables) v->reset();

    run.src = source(r);
    sql::Dataset* ds = run.src ? run.src->ds : nullptr;
    // Every Sum needs its field in the pipeline; in a report without a pipeline, i stays -1 and
    // this throws. The field type picks the kind: Integer, Float, or Money for any other type.
    for (Sum* s : run.sums) {
        int i = run.src ? run.src->find(s->dataField()) : -1;
        if (i < 0)
            throw ReportError(
                QStringLiteral("O campo \"%1\" do total \"%2\" não existe no pipeline \"%3\".")
                    .arg(s->dataField(), s->name(), r.pipelineName()));
        switch (ds->fieldDef(i).type) {
            case sql::FieldType::Integer:
                s->clear(Sum::Kind::Integer);
                break;
            case sql::FieldType::Float:
                s->clear(Sum::Kind::Float);
                break;
            default:
                s->clear(Sum::Kind::Money);
        }
    }
    // Copies the current record's values, so a Row stays readable after the dataset moves on.
    auto snapshot = [&]() {
        auto v = std::make_shared<std::vector<Value>>();
        v->reserve(ds->fieldCount());
        for (int i = 0; i < ds->fieldCount(); ++i) v->push_back(ds->fieldValue(i));
        return Snapshot(std::move(v));
    };

    if (ds) {
        walking_.push_back(ds);
        ds->first();
    }
    // The pipeline is busy while its records are walked; the summary may walk it again.
    struct Walking {
        std::vector<sql::Dataset*>& w;
        bool on;
        void release() {
            if (on) w.pop_back();
            on = false;
        }
        ~Walking() { release(); }
    } walking{walking_, ds != nullptr};

    // Holds the first record, or no values when the pipeline is empty. It feeds the title band and
    // the first page's header and footer.
    Row firstRow(run.src, ds && !ds->eof() ? snapshot() : Snapshot());
    // Only the outermost run starts the first page.
    if (page_ < 0) {
        headerRow_ = footerRow_ = firstRow;
        startPage();
    }
    placeBand(run, r.title(), firstRow);

    // Without a pipeline, detail and summary each print once, with an empty Row.
    if (!ds) {
        calc(run, CalcOn::Detail, {}, Row());
        placeBand(run, r.detail(), Row());
        calc(run, CalcOn::Summary, {}, Row());
        placeBand(run, r.summary(), Row());
        return;
    }

    // Group break fields are resolved once, before the walk.
    const int levels = int(r.groups().size());
    std::vector<bool> kept(levels, false);
    std::vector<int> instances(levels, 0);
    std::vector<int> breakIndex(levels);
    for (int g = 0; g < levels; ++g) {
        breakIndex[g] = run.src->find(r.groups()[g]->breakField());
        if (breakIndex[g] < 0)
            throw ReportError(
                QStringLiteral("O campo \"%1\" do grupo \"%2\" não existe no pipeline \"%3\".")
                    .arg(r.groups()[g]->breakField(), r.groups()[g]->name(), r.pipelineName()));
    }

    Snapshot prev;
    bool firstRecord = true;
    while (!ds->eof()) {
        // The first record reuses the snapshot already taken for firstRow.
        Snapshot cur = firstRecord && firstRow.values_ ? firstRow.values_ : snapshot();
        firstRecord = false;
        Row row(run.src, cur);
        int level = 0;
        if (prev) {
            // level becomes the first group whose break value changed, or levels when none
            // changed. Example: groups Region, City; a change from (S, A) to (S, B) gives level 1,
            // so City ends and starts again while Region continues.
            level = levels;
            for (int g = 0; g < levels; ++g)
                if (!((*prev)[breakIndex[g]] == (*cur)[breakIndex[g]])) {
                    level = g;
                    break;
                }
            Row last(run.src, prev);
            // Groups end from the innermost outward, each with the previous record's values.
            for (int g = levels - 1; g >= level; --g) endGroup(run, g, last, kept);
        }
        // On the first record prev is null and level is 0, so every group starts.
        for (int g = level; g < levels; ++g) startGroup(run, g, row, kept, instances);
        // Sums add after the group starts, so a sum reset by this group counts this record. A
        // total returned by add is one out of range and stops the report.
        for (Sum* s : run.sums)
            if (const std::optional<QString> total = s->add((*cur)[run.src->find(s->dataField())]))
                throw totalOutOfRange(*s, *total);
        calc(run, CalcOn::Detail, {}, row);
        placeBand(run, r.detail(), row);
        prev = cur;
        ds->next();
    }
    Row last(run.src, prev);
    // With no records, prev is null and no group ends; last then carries no values.
    if (prev)
        for (int g = levels - 1; g >= 0; --g) endGroup(run, g, last, kept);
    walking.release();
    calc(run, CalcOn::Summary, {}, last);
    placeBand(run, r.summary(), last);
}

// A total beyond the range of its kind (money or integer): the report stops before any of it
// is shown or written. The report is named by its title as its page shows it (else by its own
// name), the total by its field, the figure as the total would print.
ReportError Renderer::totalOutOfRange(const Sum& s, const QString& total) const {
    // When no title has been printed yet, the report is named by doc_.name_, the layout file or
    // report name.
    const QString report = shownTitle_.isEmpty() ? doc_.name_ : shownTitle_;
    // Example: with no display format, a total of "1234.5" uses "#,0.00" and "1234" uses "#,0".
    const QString mask = !s.displayFormat().isEmpty() ? s.displayFormat()
                         : total.contains(u'.')       ? QStringLiteral("#,0.00")
                                                      : QStringLiteral("#,0");
    return ReportError(QStringLiteral("Relatório \"%1\": o total do campo %2 chega a %3, que está "
                                      "fora da faixa permitida para valores. O relatório não foi "
                                      "gerado.")
                           .arg(report, s.dataField(), formatValue(total, mask)));
}

void Renderer::startGroup(Run& run, int level, const Row& row, std::vector<bool>& kept,
                          std::vector<int>& instances) {
    Group& g = *run.report->groups()[level];
    // A new page is forced from the second instance of the group on, and only when something is
    // already below the body top, so no blank page results.
    if (++instances[level] > 1 && g.newPage() && y_ > bodyTop_ + kEps) breakPage();
    // Group names are compared without regard to case; resets come before the GroupStart
    // calculations.
    for (Sum* s : run.sums)
        if (s->resetGroup().compare(g.name(), Qt::CaseInsensitive) == 0) s->clear(s->kind_);
    for (Variable* v : run.variables)
        if (v->resetGroup().compare(g.name(), Qt::CaseInsensitive) == 0) v->reset();
    calc(run, CalcOn::GroupStart, g.name(), row);
    if (g.keepTogether()) {
        // Recorded before the header is placed, so the header moves with its group.
        keeps_.push_back({page_, doc_.pages_[page_].items.size(), y_});
        kept[level] = true;
    }
    placeBand(run, g.header(), row);
}

void Renderer::endGroup(Run& run, int level, const Row& row, std::vector<bool>& kept) {
    Group& g = *run.report->groups()[level];
    calc(run, CalcOn::GroupEnd, g.name(), row);
    placeBand(run, g.footer(), row);
    if (kept[level]) {
        // pop_back matches the push in startGroup, since inner groups always end before outer
        // ones.
        keeps_.pop_back();
        kept[level] = false;
    }
}

void Renderer::calc(Run& run, CalcOn on, const QString& group, const Row& row) {
    for (Variable* v : run.variables) {
        if (v->calcOn() != on) continue;
        // Group events reach only the variables tied to that group.
        if ((on == CalcOn::GroupStart || on == CalcOn::GroupEnd) &&
            v->calcGroup().compare(group, Qt::CaseInsensitive) != 0)
            continue;
        auto it = root_.calcCallbacks_.find(v->name().toUpper());
        // The callback is found by the variable's upper-case name and receives the variable and
        // the row.
        if (it != root_.calcCallbacks_.end() && it->second) it->second(*v, row);
    }
}

// ---- bands ------------------------------------------------------------------

bool Renderer::fireBand(Band& b, const Row& row) {
    auto it = root_.bandCallbacks_.find(b.name().toUpper());
    // The callback runs before visible() is read, so it can hide the band for this row.
    if (it != root_.bandCallbacks_.end() && it->second) it->second(b, row);
    return b.visible();
}

void Renderer::placeBand(Run& run, Band& b, const Row& row) {
    if (!fireBand(b, row)) return;
    // A summary that asks for a new page gets one only when the page already has content below the
    // body top.
    if (b.kind() == BandKind::Summary && b.newPage() && y_ > bodyTop_ + kEps) breakPage();
    Built bb = build(&run, b, row);
    const bool main = run.report == &root_;
    // Set before any break, so the next page's header shows the record about to print.
    if (main) headerRow_ = row;
    const double h = bb.height;

    if (!bb.splittable) {
        // A band that does not fit moves to the next page, unless it is already at the body top,
        // where it prints and overruns.
        if (y_ + h > bodyBottom_ + kEps && y_ > bodyTop_ + kEps) breakPage();
    } else if (y_ + std::min(h, bb.fixedHeight) > bodyBottom_ + kEps && y_ > bodyTop_ + kEps) {
        breakPage();
    }
    const int bandPage = page_;
    const double bandTop = y_;
    // Set after the break, so a page that has just ended shows its own last record in the footer.
    if (main) footerRow_ = row;  // from here on the band is on this page

    if (!bb.splittable || y_ + h <= bodyBottom_ + kEps) {
        put(bb.items, y_);
        y_ += h;
    } else {
        // Stretched text longer than the page: print what fits, go on below
        // the page header of the next page.
        double offset = 0;
        auto& items = bb.items;
        for (;;) {
            double avail = bodyBottom_ - y_;
            double cut = std::numeric_limits<double>::max();
            for (auto& it : items)
                if (it.rect.top() >= offset - kEps && it.rect.bottom() - offset > avail + kEps)
                    cut = std::min(cut, it.rect.top());
            // Everything left fits, so the rest is placed and the cursor moves below the band's
            // end.
            if (cut == std::numeric_limits<double>::max()) {
                std::vector<DrawItem> rest;
                for (auto& it : items)
                    if (it.rect.top() >= offset - kEps) rest.push_back(std::move(it));
                put(rest, y_ - offset);
                y_ += h - offset;
                break;
            }
            // Nothing at the offset fits: break and retry, unless already at the body top.
            if (cut <= offset + kEps) {
                if (y_ > bodyTop_ + kEps) {
                    breakPage();
                    continue;
                }
                // Taller than a whole page: print it cut rather than loop.
                cut = offset;
                for (auto& it : items)
                    if (std::abs(it.rect.top() - offset) <= kEps)
                        cut = std::max(cut, it.rect.bottom());
                // If no item starts at the offset, one page body's height is cut off instead.
                if (cut <= offset + kEps) cut = offset + (bodyBottom_ - bodyTop_);
            }
            std::vector<DrawItem> part;
            for (auto& it : items)
                if (it.rect.top() >= offset - kEps && it.rect.top() < cut - kEps)
                    part.push_back(it);
            put(part, y_ - offset);
            breakPage();
            offset = cut;
        }
    }

    // Sub-reports print one after another: the first at its place in the
    // band, each next one below the previous one.
    if (bb.subs.empty()) return;
    // Sub-reports run in order of their designed top.
    std::sort(bb.subs.begin(), bb.subs.end(),
              [](SubReport* a, SubReport* c) { return a->geometry().top() < c->geometry().top(); });
    double prevBottom = 0;
    bool first = true;
    for (SubReport* s : bb.subs) {
        // The first sub-report starts at its designed place only if the band ended on the page it
        // began on; otherwise it continues at the cursor.
        if (first && page_ == bandPage)
            y_ = bandTop + dots(s->geometry().top());
        else if (!first)
            y_ += std::max(0.0, dots(s->geometry().top() - prevBottom));
        first = false;
        prevBottom = s->geometry().bottom();
        runReport(s->report());
    }
    // The cursor never ends above the band's own bottom while still on the band's page.
    if (page_ == bandPage) y_ = std::max(y_, bandTop + h);
}

Renderer::Built Renderer::build(Run* run, Band& b, const Row& row) {
    Built out;
    // Height starts at the band's designed height; only a stretched memo can raise it.
    out.fixedHeight = dots(b.height());
    out.height = out.fixedHeight;
    // x starts at the left margin; y is relative to the band's top.
    buildList(run, b.elements(), QPointF(left_, 0), row, out);
    cutOverlaps(out);
    return out;
}

QString Renderer::applyGetText(const Element& e, QString text, const Row& row) {
    // Only named elements can have a text callback.
    if (e.name().isEmpty()) return text;
    auto it = root_.textCallbacks_.find(e.name().toUpper());
    if (it != root_.textCallbacks_.end() && it->second) it->second(text, row);
    return text;
}

// A text value runs on past its box into blank space, but never over another text of its
// band: it is cut, by whole characters, where the first text to its right on the same line
// begins (a little before it). Numbers and dates are never cut, since part of a figure would
// read as another figure.
void Renderer::cutOverlaps(Built& out) {
    if (out.cuttable.empty()) return;
    // Where each text of the band begins to ink, measured once per band, not once for every
    // text that may be cut.
    std::vector<double> inkLeft(out.items.size());
    // Where each text starts to ink is measured once per band and reused for every cuttable text.
    for (size_t j = 0; j < out.items.size(); ++j) {
        const DrawItem& it = out.items[j];
        if (it.kind != DrawItem::Kind::Text || it.text.isEmpty()) continue;
        // Left-aligned text inks from its box's left edge; right-aligned and centred text is
        // measured from its advance.
        if (!(it.flags & (Qt::AlignRight | Qt::AlignHCenter))) {
            inkLeft[j] = it.rect.left();
            continue;
        }
        const double w = QFontMetricsF(doc_.fonts_[it.font]).horizontalAdvance(it.text);
        inkLeft[j] =
            (it.flags & Qt::AlignRight) ? it.rect.right() - w : it.rect.center().x() - w / 2;
    }
    const double gap = dots(0.5);
    for (size_t i : out.cuttable) {
        DrawItem& a = out.items[i];
        const QFontMetricsF fm(doc_.fonts_[a.font]);
        const double left = a.rect.left();
        // right is where a uncut would end, which may be past its box.
        const double right = left + fm.horizontalAdvance(a.text);
        double limit = right;
        for (size_t j = 0; j < out.items.size(); ++j) {
            const DrawItem& b = out.items[j];
            if (j == i || b.kind != DrawItem::Kind::Text || b.text.isEmpty()) continue;
            // Only a text that shares part of a's vertical span can limit it.
            if (b.rect.top() >= a.rect.bottom() - kEps || a.rect.top() >= b.rect.bottom() - kEps)
                continue;
            const double bLeft = inkLeft[j];
            // Only texts that begin to the right of a count; the nearest one sets the limit, 0.5
            // mm before its ink.
            if (bLeft > left + kEps && bLeft - gap < limit) limit = bLeft - gap;
        }
        if (limit >= right - kEps) continue;
        qsizetype n = a.text.size();
        while (n > 0 && fm.horizontalAdvance(a.text.left(n)) > limit - left + kEps) --n;
        // Stops a surrogate pair from being split in half.
        if (n > 0 && a.text.at(n - 1).isHighSurrogate()) --n;
        a.text.truncate(n);
    }
}

void Renderer::addText(Built& out, const Element& e, const QRectF& r, const QString& text,
                       DrawItem::Kind kind) {
    // Plain text that is empty adds nothing, while page-number items, which have no text yet, are
    // kept and filled in when painted.
    if (text.isEmpty() && kind == DrawItem::Kind::Text) return;
    // The first non-empty text of a title element becomes the shown title.
    if (e.reportTitle() && kind == DrawItem::Kind::Text && shownTitle_.isEmpty())
        shownTitle_ = text;
    DrawItem it;
    it.kind = kind;
    it.rect = r;
    it.text = text;
    it.font = font(e.font());
    it.style = style(QPen(e.color()));
    int h = e.alignment() == Align::Left    ? Qt::AlignLeft
            : e.alignment() == Align::Right ? Qt::AlignRight
                                            : Qt::AlignHCenter;
    // Text is not clipped to its box; cutOverlaps alone limits how far it runs.
    it.flags = h | Qt::AlignTop | Qt::TextDontClip;
    out.items.push_back(std::move(it));
}

void Renderer::buildList(Run* run, const ElementList& list, QPointF origin, const Row& row,
                         Built& out) {
    for (auto& ep : list) {
        Element& e = *ep;
        if (!e.visible()) continue;
        const QRectF g = e.geometry();
        QRectF r(origin.x() + dots(g.left()), origin.y() + dots(g.top()), dots(g.width()),
                 dots(g.height()));
        switch (e.type()) {
            case ElementType::Label:
                addText(out, e, r, applyGetText(e, static_cast<Label&>(e).caption(), row));
                break;
            case ElementType::DataField: {
                auto& d = static_cast<DataField&>(e);
                const Value v = row.value(d.dataField());
                QString text = applyGetText(e, d.text(v), row);
                // A text value may be cut later where it would run over another text.
                if (v.typeId() == QMetaType::QString && e.alignment() == Align::Left &&
                    !text.isEmpty())
                    out.cuttable.push_back(out.items.size());
                addText(out, e, r, text);
                break;
            }
            case ElementType::Variable: {
                auto& v = static_cast<Variable&>(e);
                addText(out, e, r, applyGetText(e, v.text(v.value()), row));
                break;
            }
            case ElementType::Sum: {
                auto& s = static_cast<Sum&>(e);
                addText(out, e, r, applyGetText(e, s.text(s.value()), row));
                break;
            }
            case ElementType::SystemVariable: {
                auto& s = static_cast<SystemVariable&>(e);
                using K = SystemVariable::Kind;
                switch (s.kind()) {
                    case K::PageNumber:
                        // The number is filled in when the page is painted, once the page count is
                        // known.
                        addText(out, e, r, QString(), DrawItem::Kind::PageNumber);
                        break;
                    case K::PageCount:
                        addText(out, e, r, QString(), DrawItem::Kind::PageCount);
                        break;
                    case K::PageNofM:
                        addText(out, e, r,
                                s.displayFormat().isEmpty() ? QStringLiteral("Página %1 de %2")
                                                            : s.displayFormat(),
                                DrawItem::Kind::PageNofM);
                        break;
                    case K::PrintDate:
                        addText(
                            out, e, r,
                            applyGetText(e, formatDate(printed_.date(), s.displayFormat()), row));
                        break;
                    case K::PrintTime:
                        addText(
                            out, e, r,
                            applyGetText(e,
                                         formatDateTime(printed_, s.displayFormat().isEmpty()
                                                                      ? QStringLiteral("hh:nn:ss")
                                                                      : s.displayFormat()),
                                         row));
                        break;
                    case K::PrintDateTime:
                        addText(out, e, r,
                                applyGetText(e, formatDateTime(printed_, s.displayFormat()), row));
                        break;
                }
                break;
            }
            case ElementType::Memo: {
                auto& m = static_cast<Memo&>(e);
                QString text =
                    m.dataField().isEmpty() ? m.text() : formatValue(row.value(m.dataField()));
                text = applyGetText(e, text, row);
                QFont f = doc_.fonts_[font(e.font())];
                QFontMetricsF fm(f);
                const double lineH = fm.lineSpacing();
                double yLine = r.top();
                // A fixed memo drops lines that would pass its box; a stretched memo has no limit.
                const double limit =
                    m.stretch() ? std::numeric_limits<double>::max() : r.bottom() + kEps;
                // Every paragraph keeps its place, empty ones included. A line ends with a
                // line feed, a carriage return or both.
                text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                // Empty text yields no paragraphs; the split keeps empty paragraphs, each of which
                // takes one line.
                const QStringList paras = text.isEmpty() ? QStringList() : text.split('\n');
                for (const QString& para : paras) {
                    if (para.isEmpty()) {
                        yLine += lineH;
                        continue;
                    }
                    QTextLayout layout(para, f);
                    layout.beginLayout();
                    for (QTextLine tl = layout.createLine(); tl.isValid();
                         tl = layout.createLine()) {
                        // QTextLayout wraps each paragraph at the box's width.
                        tl.setLineWidth(r.width());
                        if (yLine + lineH > limit) break;
                        QString piece = para.mid(tl.textStart(), tl.textLength());
                        while (piece.endsWith(' ')) piece.chop(1);
                        addText(out, e, QRectF(r.left(), yLine, r.width(), lineH), piece);
                        yLine += lineH;
                    }
                    layout.endLayout();
                }
                if (m.stretch()) {
                    // The band keeps the space designed below the memo.
                    double below = std::max(0.0, out.fixedHeight - r.bottom());
                    out.height = std::max(out.height, std::max(yLine, r.bottom()) + below);
                    out.splittable = true;
                }
                break;
            }
            case ElementType::Line: {
                auto& l = static_cast<Line&>(e);
                // Weight in points, converted to dots; flat caps make the line end exactly at the
                // box's edges.
                QPen pen(e.color(), ptToDots(l.weight()));
                pen.setCapStyle(Qt::FlatCap);
                DrawItem it;
                it.kind = DrawItem::Kind::Line;
                it.style = style(pen);
                // The line is a zero-width or zero-height rectangle along the chosen edge of the
                // box.
                switch (l.position()) {
                    case Line::Position::Top:
                        it.rect = QRectF(r.topLeft(), QSizeF(r.width(), 0));
                        break;
                    case Line::Position::Bottom:
                        it.rect = QRectF(r.bottomLeft(), QSizeF(r.width(), 0));
                        break;
                    case Line::Position::Left:
                        it.rect = QRectF(r.topLeft(), QSizeF(0, r.height()));
                        break;
                    case Line::Position::Right:
                        it.rect = QRectF(r.topRight(), QSizeF(0, r.height()));
                        break;
                }
                out.items.push_back(std::move(it));
                break;
            }
            case ElementType::Shape: {
                auto& s = static_cast<Shape&>(e);
                DrawItem it;
                it.kind = s.kind() == Shape::Kind::Rectangle   ? DrawItem::Kind::Rect
                          : s.kind() == Shape::Kind::RoundRect ? DrawItem::Kind::RoundRect
                                                               : DrawItem::Kind::Ellipse;
                // A weight of 0 draws no outline; a fill is drawn only when its colour is valid.
                QPen pen = s.weight() > 0 ? QPen(e.color(), ptToDots(s.weight())) : QPen(Qt::NoPen);
                it.style = style(pen, s.fill().isValid() ? QBrush(s.fill()) : QBrush(Qt::NoBrush));
                it.rect = r;
                out.items.push_back(std::move(it));
                break;
            }
            case ElementType::Picture: {
                auto& p = static_cast<Picture&>(e);
                if (p.image().isNull()) break;
                // Images are shared by QImage::cacheKey, so an image repeated on many records is
                // stored once.
                auto found = images_.constFind(p.image().cacheKey());
                int idx;
                if (found != images_.constEnd()) {
                    idx = *found;
                } else {
                    doc_.images_.push_back(p.image());
                    idx = int(doc_.images_.size()) - 1;
                    images_.insert(p.image().cacheKey(), idx);
                }
                QRectF target = r;
                if (!p.stretch()) {
                    // Keeps the aspect ratio inside the box, anchored top-left. Example: a 400x200
                    // image in a 100x100 box is drawn at 100x50.
                    QSizeF s = QSizeF(p.image().size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.topLeft(), s);
                }
                DrawItem it;
                it.kind = DrawItem::Kind::Image;
                it.image = idx;
                it.rect = target;
                out.items.push_back(std::move(it));
                break;
            }
            case ElementType::Region: {
                auto& rg = static_cast<Region&>(e);
                if (rg.border()) {
                    DrawItem it;
                    it.kind = DrawItem::Kind::Rect;
                    // The region's border is drawn 0.75 pt wide in the element's colour.
                    it.style = style(QPen(e.color(), ptToDots(0.75)));
                    it.rect = r;
                    out.items.push_back(std::move(it));
                }
                // Children are positioned relative to the region's top-left corner.
                buildList(run, rg.elements(), r.topLeft(), row, out);
                break;
            }
            case ElementType::SubReport:
                // Sub-reports are collected only for bands built within a run, not for page header
                // and footer bands. placeBand runs them after the band.
                if (run) out.subs.push_back(static_cast<SubReport*>(&e));
                break;
        }
    }
}

}  // namespace platform::report
