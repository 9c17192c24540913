// Layout files of reports: one JSON format for the layouts compiled into the
// program (forms/<folder>/*.json) and for the user layout files of the report
// template folder (".RTM"). Lengths are millimetres; every key is optional
// unless noted; an unknown key or value is an error naming it, so a mistyped
// user file is reported instead of silently printing something else.
//
// {
//   "name": "relatorio",
//   "page": {"paper": "A4" | "Letter", "orientation": "portrait" | "landscape",
//            "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
//   "font": {"name": "DejaVu Sans", "size": 8, "bold": false, "italic": false,
//            "underline": false},            -- default font of the elements
//   "pipeline": "ppDBPipeline1",             -- none: the bands print once
//   "title": BAND, "pageHeader": BAND, "detail": BAND, "pageFooter": BAND,
//   "summary": BAND plus "newPage": true,
//   "groups": [{"name": "ppGroup1", "field": "GRUPO" (required),
//               "keepTogether": false, "newPage": false,
//               "header": BAND, "footer": BAND}, ...]   -- outermost first
// }
// BAND:    {"name": "ppDetailBand1", "height": 5, "visible": true, "elements": [ELEMENT, ...]}
// ELEMENT: {"type": (required, below), "name": "lblTotal", "left": 0, "top": 0,
//           "width": 30, "height": 4, "visible": true,
//           "font": {...keys above, each overriding the report's default},
//           "align": "left" | "center" | "right", "color": "#RRGGBB",
//           "reportTitle": false,         -- true: the first text it prints is the report's
//                                            title (the preview's and the saved file's name)
//           ...}
//   "label":          "caption"
//   "dbText":         "field" (required), "format" (Format.h), "blankWhenZero"
//   "memo":           "text" or "field", "stretch"
//   "line":           "position": "top" | "bottom" | "left" | "right", "weight" (points)
//   "shape":          "shape": "rectangle" | "roundRect" | "ellipse", "fill": "#RRGGBB",
//                     "weight" (points, 0: no border)
//   "picture":        "file" (":/..." or a path relative to the layout file) or
//                     "data" (base64 PNG or JPEG), "stretch"
//   "region":         "border", "elements": [ELEMENT, ...] (placed relative to the region)
//   "systemVariable": "kind": "pageNumber" | "pageCount" | "pageNofM" | "printDate" |
//                     "printTime" | "printDateTime", "format" (date mask, or for
//                     pageNofM a text with %1 and %2; default "Página %1 de %2")
//   "variable":       "valueType": "money" | "float" | "integer" | "string" | "date",
//                     "format", "blankWhenZero", "calcOn": "detail" | "groupStart" |
//                     "groupEnd" | "summary", "calcGroup", "resetGroup"
//   "sum":            "field" (required), "format", "blankWhenZero", "resetGroup"
//                     (a group name; none: over the whole report)
//   "subReport":      "report": {"name", "pipeline", "font", "title", "detail",
//                     "summary", "groups"}  -- printed inside the parent's pages
// Element names are unique across the report and its sub-reports.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "platform/report/Report.h"

namespace platform::report {

namespace {

// A JSON object whose keys are checked off as they are read.
class Obj {
public:
    // Reads v as an object or throws a ReportError naming the layout (origin) and the place being
    // read (where). A missing key passed in as an undefined value fails here too: a subReport
    // without "report", for example, reports "o sub-relatório deve ser um objeto".
    Obj(const QJsonValue& v, QString where, const QString& origin) : where_(std::move(where)) {
        if (!v.isObject())
            throw ReportError(
                QStringLiteral("Modelo de relatório \"%1\" inválido: %2 deve ser um objeto.")
                    .arg(origin, where_));
        o_ = v.toObject();
        origin_ = origin;
    }
    bool has(const QString& k) const { return o_.contains(k); }
    // Every reader goes through take, which marks the key as used before any type check. An absent
    // key is marked too and returns an undefined value, so finish never reports a key that was
    // only asked for.
    QJsonValue take(const QString& k) {
        used_.insert(k);
        return o_.value(k);
    }
    // An absent key yields def. A present key that is not a string throws, and this includes JSON
    // null, because null is not undefined.
    QString str(const QString& k, const QString& def = {}) {
        QJsonValue v = take(k);
        if (v.isUndefined()) return def;
        if (!v.isString()) fail(k, QStringLiteral("um texto"));
        return v.toString();
    }
    // Qt's JSON keeps every number as a double, so "height": 5 and "height": 5.5 both pass the
    // isDouble check.
    double num(const QString& k, double def) {
        QJsonValue v = take(k);
        if (v.isUndefined()) return def;
        if (!v.isDouble()) fail(k, QStringLiteral("um número"));
        return v.toDouble();
    }
    bool flag(const QString& k, bool def) {
        QJsonValue v = take(k);
        if (v.isUndefined()) return def;
        if (!v.isBool()) fail(k, QStringLiteral("true ou false"));
        return v.toBool();
    }
    template <class E>
    E choice(const QString& k, std::initializer_list<std::pair<const char*, E>> values, E def) {
        if (!has(k)) return def;
        QString s = str(k);
        for (auto& [name, value] : values)
            if (s.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return value;
        throw error(QStringLiteral("valor \"%1\" desconhecido para \"%2\"").arg(s, k));
    }
    // The text is parsed by QColor::fromString. An absent key returns def, and a text QColor
    // cannot parse throws instead of falling back to the default.
    QColor color(const QString& k, const QColor& def) {
        if (!has(k)) return def;
        QColor c = QColor::fromString(str(k));
        if (!c.isValid()) throw error(QStringLiteral("cor inválida em \"%1\"").arg(k));
        return c;
    }
    // Rejects any key of the object that was not consumed through take or the typed readers. has()
    // does not mark a key, so a reader that only tests a key with has() must still take it before
    // finish.
    void finish() const {
        for (auto it = o_.begin(); it != o_.end(); ++it)
            if (!used_.contains(it.key()))
                throw error(QStringLiteral("chave \"%1\" desconhecida").arg(it.key()));
    }
    // Returns the exception instead of throwing it, so callers write "throw o.error(...)". The
    // message names the origin, the problem and the location.
    ReportError error(const QString& what) const {
        return ReportError(QStringLiteral("Modelo de relatório \"%1\" inválido: %2 em %3.")
                               .arg(origin_, what, where_));
    }
    const QString& where() const { return where_; }

private:
    // [[noreturn]] lets str, num and flag fall through to the conversion after the check without a
    // dummy return.
    [[noreturn]] void fail(const QString& k, const QString& expected) const {
        throw error(QStringLiteral("\"%1\" deve ser %2").arg(k, expected));
    }
    QJsonObject o_;
    QString where_, origin_;
    QSet<QString> used_;
};

}  // namespace

// Builds a Report from the parsed JSON. root_ is the report the layout is loaded into, and each
// sub-report is pointed at it. font_ is the default font for elements of the body being read;
// readBody swaps it and restores it.
class LayoutReader {
public:
    LayoutReader(Report& root, QString origin, QString baseDir)
        : root_(root), origin_(std::move(origin)), baseDir_(std::move(baseDir)) {}

    // The root object holds the only "name" and "page" keys. The remaining keys are handled by
    // readBody with isRoot true, which also accepts the page header and footer. finish runs last,
    // after every reader has taken its keys.
    void readRoot(Report& into, const QJsonValue& v) {
        Obj o(v, QStringLiteral("o relatório"), origin_);
        into.name_ = o.str(QStringLiteral("name"));
        if (o.has(QStringLiteral("page"))) readPage(into.page_, o.take(QStringLiteral("page")));
        readBody(into, o, true);
        o.finish();
    }

    // Element names must be unique, and the groups that variables and sums
    // name must exist in their own report.
    void validate(Report& r) {
        // Names are compared in upper case, so "lblTotal" and "LBLTOTAL" count as duplicates.
        // Elements with an empty name are never checked.
        QSet<QString> names;
        r.forEachElement([&](Element& e) {
            if (e.name().isEmpty()) return;
            if (names.contains(e.name().toUpper()))
                throw ReportError(QStringLiteral("Modelo de relatório \"%1\" inválido: o nome "
                                                 "\"%2\" aparece mais de uma vez.")
                                      .arg(origin_, e.name()));
            names.insert(e.name().toUpper());
        });
        checkGroups(r);
    }

private:
    // Group names resolve case-insensitively against r's own groups_ only. Sub-reports are checked
    // recursively against their own groups, so an element inside a sub-report cannot name a group
    // of its parent. An empty group name means "none" and always passes.
    void checkGroups(Report& r) {
        auto known = [&](const QString& g) {
            if (g.isEmpty()) return true;
            for (auto& grp : r.groups_)
                if (grp->name().compare(g, Qt::CaseInsensitive) == 0) return true;
            return false;
        };
        auto check = [&](const QString& g, const QString& who) {
            if (!known(g))
                throw ReportError(QStringLiteral("Modelo de relatório \"%1\" inválido: o grupo "
                                                 "\"%2\" citado por \"%3\" não existe.")
                                      .arg(origin_, g, who));
        };
        // Regions nest elements, so walk recurses into them to check variables and sums placed
        // inside a region as well.
        std::function<void(const ElementList&)> walk = [&](const ElementList& list) {
            for (auto& e : list) {
                if (e->type() == ElementType::Variable) {
                    auto& v = static_cast<Variable&>(*e);
                    check(v.calcGroup(), v.name());
                    check(v.resetGroup(), v.name());
                    // A variable calculated at the start or end of a group needs calcGroup to know
                    // which group. Detail and summary calculation accept an empty calcGroup.
                    if ((v.calcOn() == CalcOn::GroupStart || v.calcOn() == CalcOn::GroupEnd) &&
                        v.calcGroup().isEmpty())
                        throw ReportError(
                            QStringLiteral("Modelo de relatório \"%1\" inválido: a variável \"%2\" "
                                           "é calculada "
                                           "por grupo sem dizer qual (\"calcGroup\").")
                                .arg(origin_, v.name()));
                } else if (e->type() == ElementType::Sum) {
                    check(static_cast<Sum&>(*e).resetGroup(), e->name());
                } else if (e->type() == ElementType::Region) {
                    walk(static_cast<Region&>(*e).elements());
                } else if (e->type() == ElementType::SubReport) {
                    checkGroups(static_cast<SubReport&>(*e).report());
                }
            }
        };
        r.forEachBand([&](Band& b) { walk(b.elements()); });
    }

    // Defaults are A4, portrait and 10 mm margins. A "margins" object replaces all four values,
    // and each side it leaves out becomes 10 again rather than keeping an earlier value.
    void readPage(PageSetup& p, const QJsonValue& v) {
        Obj o(v, QStringLiteral("\"page\""), origin_);
        p.paper = o.choice<Paper>(QStringLiteral("paper"),
                                  {{"A4", Paper::A4}, {"Letter", Paper::Letter}}, Paper::A4);
        p.orientation = o.choice<Orientation>(
            QStringLiteral("orientation"),
            {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}},
            Orientation::Portrait);
        if (o.has(QStringLiteral("margins"))) {
            Obj m(o.take(QStringLiteral("margins")), QStringLiteral("\"margins\""), origin_);
            p.margins =
                QMarginsF(m.num(QStringLiteral("left"), 10), m.num(QStringLiteral("top"), 10),
                          m.num(QStringLiteral("right"), 10), m.num(QStringLiteral("bottom"), 10));
            m.finish();
        }
        o.finish();
    }

    // Starts from base, so unset keys are inherited. With base DejaVu Sans 8, {"bold": true} gives
    // DejaVu Sans 8 bold. A size of zero or below throws. The 8 passed to num is never used,
    // because the key was checked with has() first.
    QFont readFont(const QJsonValue& v, const QFont& base) {
        Obj o(v, QStringLiteral("\"font\""), origin_);
        QFont f = base;
        if (o.has(QStringLiteral("name"))) f.setFamily(o.str(QStringLiteral("name")));
        if (o.has(QStringLiteral("size"))) {
            double s = o.num(QStringLiteral("size"), 8);
            if (s <= 0) throw o.error(QStringLiteral("tamanho de fonte inválido"));
            f.setPointSizeF(s);
        }
        f.setBold(o.flag(QStringLiteral("bold"), base.bold()));
        f.setItalic(o.flag(QStringLiteral("italic"), base.italic()));
        f.setUnderline(o.flag(QStringLiteral("underline"), base.underline()));
        o.finish();
        return f;
    }

    // Shared by the root report and sub-reports. font_ is replaced before any band is read, so the
    // body's "font" applies to all of its elements. It is restored at the end so a sub-report's
    // font does not carry over to parent elements read afterwards.
    void readBody(Report& r, Obj& o, bool isRoot) {
        QFont saved = font_;
        if (o.has(QStringLiteral("font"))) font_ = readFont(o.take(QStringLiteral("font")), font_);
        r.pipeline_ = o.str(QStringLiteral("pipeline"));
        auto band = [&](const QString& k, Band& b) {
            if (o.has(k)) readBand(b, o.take(k), r);
        };
        band(QStringLiteral("title"), *r.title_);
        // Only the root report reads pageHeader and pageFooter. In a sub-report these keys stay
        // unused, so finish on the sub-report object rejects them.
        if (isRoot) band(QStringLiteral("pageHeader"), *r.pageHeader_);
        if (o.has(QStringLiteral("groups"))) {
            QJsonValue gv = o.take(QStringLiteral("groups"));
            if (!gv.isArray()) throw o.error(QStringLiteral("\"groups\" deve ser uma lista"));
            for (const QJsonValue& g : gv.toArray()) {
                Obj go(g, QStringLiteral("um grupo"), origin_);
                QString field = go.str(QStringLiteral("field"));
                if (field.isEmpty()) throw go.error(QStringLiteral("falta \"field\""));
                // An unnamed group is named after its position among the groups already added: the
                // third unnamed group of a report with two becomes "group3".
                QString name = go.str(QStringLiteral("name"),
                                      QStringLiteral("group%1").arg(r.groups_.size() + 1));
                Group& grp = r.addGroup(name, field);
                grp.keepTogether_ = go.flag(QStringLiteral("keepTogether"), false);
                grp.newPage_ = go.flag(QStringLiteral("newPage"), false);
                if (go.has(QStringLiteral("header")))
                    readBand(grp.header_, go.take(QStringLiteral("header")), r);
                if (go.has(QStringLiteral("footer")))
                    readBand(grp.footer_, go.take(QStringLiteral("footer")), r);
                go.finish();
            }
        }
        band(QStringLiteral("detail"), *r.detail_);
        if (o.has(QStringLiteral("summary")))
            readBand(*r.summary_, o.take(QStringLiteral("summary")), r, true);
        if (isRoot) band(QStringLiteral("pageFooter"), *r.pageFooter_);
        font_ = saved;
    }

    // The location text uses the band's current name, taken before any JSON "name" replaces it.
    // Height defaults to 0. "newPage" is read only for the summary band, so on any other band it
    // is an unknown key.
    void readBand(Band& b, const QJsonValue& v, Report& r, bool summary = false) {
        Obj o(v, QStringLiteral("a banda \"%1\"").arg(b.name()), origin_);
        if (o.has(QStringLiteral("name"))) b.name_ = o.str(QStringLiteral("name"));
        b.height_ = o.num(QStringLiteral("height"), 0);
        b.visible_ = o.flag(QStringLiteral("visible"), true);
        if (summary) b.newPage_ = o.flag(QStringLiteral("newPage"), false);
        // The band's Obj is passed as owner so a non-list "elements" is reported at this band.
        if (o.has(QStringLiteral("elements")))
            readElements(o.take(QStringLiteral("elements")), o, r,
                         [&](auto e) { b.add(std::move(e)); });
        o.finish();
    }

    // The add callback lets the same loop fill a Band or a Region. Each element is fully read and
    // validated before it is added.
    template <class Add>
    void readElements(const QJsonValue& v, const Obj& owner, Report& r, Add add) {
        if (!v.isArray()) throw owner.error(QStringLiteral("\"elements\" deve ser uma lista"));
        for (const QJsonValue& ev : v.toArray()) add(readElement(ev, r));
    }

    // The name is read from the raw JSON, without a type check, only to label error messages. A
    // non-object value gives an empty name, and then Obj throws with the label "um elemento".
    std::unique_ptr<Element> readElement(const QJsonValue& v, Report& r) {
        QString name = v.toObject().value(QStringLiteral("name")).toString();
        Obj o(v,
              name.isEmpty() ? QStringLiteral("um elemento") : QStringLiteral("\"%1\"").arg(name),
              origin_);
        // "type" has no default, so a missing type arrives as an empty text and ends in the
        // unknown-type error below.
        QString type = o.str(QStringLiteral("type"));
        std::unique_ptr<Element> e;
        if (type == QLatin1String("label")) {
            auto l = std::make_unique<Label>();
            l->caption_ = o.str(QStringLiteral("caption"));
            e = std::move(l);
        } else if (type == QLatin1String("dbText")) {
            auto d = std::make_unique<DataField>();
            d->field_ = o.str(QStringLiteral("field"));
            if (d->field_.isEmpty()) throw o.error(QStringLiteral("falta \"field\""));
            readValue(*d, o);
            e = std::move(d);
        } else if (type == QLatin1String("memo")) {
            auto m = std::make_unique<Memo>();
            // A memo may set text, field, both or neither; both are stored as given.
            m->text_ = o.str(QStringLiteral("text"));
            m->field_ = o.str(QStringLiteral("field"));
            m->stretch_ = o.flag(QStringLiteral("stretch"), false);
            e = std::move(m);
        } else if (type == QLatin1String("line")) {
            auto l = std::make_unique<Line>();
            l->setPosition(o.choice<Line::Position>(QStringLiteral("position"),
                                                    {{"top", Line::Position::Top},
                                                     {"bottom", Line::Position::Bottom},
                                                     {"left", Line::Position::Left},
                                                     {"right", Line::Position::Right}},
                                                    Line::Position::Top));
            // Line and shape weights default to 0.75 points.
            l->setWeight(o.num(QStringLiteral("weight"), 0.75));
            e = std::move(l);
        } else if (type == QLatin1String("shape")) {
            auto s = std::make_unique<Shape>();
            s->setKind(o.choice<Shape::Kind>(QStringLiteral("shape"),
                                             {{"rectangle", Shape::Kind::Rectangle},
                                              {"roundRect", Shape::Kind::RoundRect},
                                              {"ellipse", Shape::Kind::Ellipse}},
                                             Shape::Kind::Rectangle));
            // An absent "fill" leaves an invalid QColor, which is distinct from any color the
            // layout can give.
            s->setFill(o.color(QStringLiteral("fill"), QColor()));
            s->setWeight(o.num(QStringLiteral("weight"), 0.75));
            e = std::move(s);
        } else if (type == QLatin1String("picture")) {
            auto p = std::make_unique<Picture>();
            // Pictures stretch by default, unlike memos.
            p->setStretch(o.flag(QStringLiteral("stretch"), true));
            QImage img;
            // "file" is checked first. If a layout also gives "data", that key is never taken and
            // finish rejects it. With neither key the picture keeps an empty image.
            if (o.has(QStringLiteral("file"))) {
                QString f = o.str(QStringLiteral("file"));
                // Resource paths and absolute paths are used as given, and relative paths are
                // resolved against the layout's folder. For a layout at ":/forms/x/a.json",
                // "logo.png" becomes ":/forms/x/logo.png".
                if (!f.startsWith(QLatin1String(":/")) && QFileInfo(f).isRelative())
                    f = QDir(baseDir_).filePath(f);
                if (!img.load(f)) throw o.error(QStringLiteral("imagem \"%1\" ilegível").arg(f));
            } else if (o.has(QStringLiteral("data"))) {
                // Invalid base64 characters are skipped by the decoder, so bad data surfaces as an
                // unreadable image rather than a decode error.
                QByteArray data = QByteArray::fromBase64(o.str(QStringLiteral("data")).toLatin1());
                if (!img.loadFromData(data))
                    throw o.error(QStringLiteral("imagem de \"data\" ilegível"));
            }
            p->setImage(img);
            e = std::move(p);
        } else if (type == QLatin1String("region")) {
            auto g = std::make_unique<Region>();
            g->setBorder(o.flag(QStringLiteral("border"), false));
            // The pointer is kept because g is moved into e before the children are read; e owns
            // the region from here on.
            Region* raw = g.get();
            e = std::move(g);
            if (o.has(QStringLiteral("elements")))
                readElements(o.take(QStringLiteral("elements")), o, r,
                             [&](auto c) { raw->add(std::move(c)); });
        } else if (type == QLatin1String("systemVariable")) {
            auto s = std::make_unique<SystemVariable>();
            using K = SystemVariable::Kind;
            s->setKind(o.choice<K>(QStringLiteral("kind"),
                                   {{"pageNumber", K::PageNumber},
                                    {"pageCount", K::PageCount},
                                    {"pageNofM", K::PageNofM},
                                    {"printDate", K::PrintDate},
                                    {"printTime", K::PrintTime},
                                    {"printDateTime", K::PrintDateTime}},
                                   K::PageNumber));
            s->setDisplayFormat(o.str(QStringLiteral("format")));
            e = std::move(s);
        } else if (type == QLatin1String("variable")) {
            auto var = std::make_unique<Variable>();
            using T = Variable::ValueType;
            var->setValueType(o.choice<T>(QStringLiteral("valueType"),
                                          {{"money", T::Money},
                                           {"float", T::Float},
                                           {"integer", T::Integer},
                                           {"string", T::String},
                                           {"date", T::Date}},
                                          T::Money));
            // A group-based calcOn is accepted here even without calcGroup; that combination is
            // rejected later by validate.
            CalcOn c = o.choice<CalcOn>(QStringLiteral("calcOn"),
                                        {{"detail", CalcOn::Detail},
                                         {"groupStart", CalcOn::GroupStart},
                                         {"groupEnd", CalcOn::GroupEnd},
                                         {"summary", CalcOn::Summary}},
                                        CalcOn::Detail);
            var->setCalcOn(c, o.str(QStringLiteral("calcGroup")));
            var->setResetGroup(o.str(QStringLiteral("resetGroup")));
            readValue(*var, o);
            var->reset();
            e = std::move(var);
        } else if (type == QLatin1String("sum")) {
            auto s = std::make_unique<Sum>();
            s->field_ = o.str(QStringLiteral("field"));
            if (s->field_.isEmpty()) throw o.error(QStringLiteral("falta \"field\""));
            s->resetGroup_ = o.str(QStringLiteral("resetGroup"));
            readValue(*s, o);
            e = std::move(s);
        } else if (type == QLatin1String("subReport")) {
            // child.root_ points to the report being loaded, not to the temporary one being built,
            // because loadLayoutFromJson moves the bands into that report at the end.
            auto s = std::make_unique<SubReport>();
            Report& child = s->report();
            child.root_ = &root_;
            Obj ro(o.take(QStringLiteral("report")), QStringLiteral("o sub-relatório"), origin_);
            child.name_ = ro.str(QStringLiteral("name"));
            // The child's body inherits the current font_, not this element's own "font", which is
            // read only after the child is complete.
            readBody(child, ro, false);
            ro.finish();
            e = std::move(s);
        } else {
            throw o.error(QStringLiteral("tipo de elemento \"%1\" desconhecido").arg(type));
        }
        // The early name is assigned here, and "name" is taken only to mark it used for finish.
        e->name_ = name;
        o.take(QStringLiteral("name"));
        // Geometry is in millimetres relative to the band, or to the enclosing region for region
        // children. Every side defaults to 0.
        e->geometry_ =
            QRectF(o.num(QStringLiteral("left"), 0), o.num(QStringLiteral("top"), 0),
                   o.num(QStringLiteral("width"), 0), o.num(QStringLiteral("height"), 0));
        e->visible_ = o.flag(QStringLiteral("visible"), true);
        // An element font overrides the current default: the report's font, or a sub-report's font
        // inside it.
        e->font_ =
            o.has(QStringLiteral("font")) ? readFont(o.take(QStringLiteral("font")), font_) : font_;
        e->align_ = o.choice<Align>(
            QStringLiteral("align"),
            {{"left", Align::Left}, {"center", Align::Center}, {"right", Align::Right}},
            Align::Left);
        e->color_ = o.color(QStringLiteral("color"), Qt::black);
        e->reportTitle_ = o.flag(QStringLiteral("reportTitle"), false);
        // finish runs after both the type-specific and the common keys are taken, so a key that is
        // valid for another element type is still rejected here.
        o.finish();
        return e;
    }

    // Shared by dbText, variable and sum. The mask is stored as written and interpreted by
    // Format.h's formatters.
    void readValue(ValueElement& v, Obj& o) {
        v.format_ = o.str(QStringLiteral("format"));
        v.blankWhenZero_ = o.flag(QStringLiteral("blankWhenZero"), false);
    }

    Report& root_;
    QString origin_, baseDir_;
    // The default every report starts from when neither it nor an element gives a font.
    QFont font_{QStringLiteral("DejaVu Sans"), 8};
};

// The whole file is parsed and swapped in first. layoutFile_ is set only afterwards, because
// loadLayoutFromJson clears it. "/dados/vendas.RTM" gives "vendas".
void Report::loadLayout(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível ler o modelo de relatório \"%1\": %2")
                              .arg(path, f.errorString()));
    loadLayoutFromJson(f.readAll(), path);
    layoutFile_ = QFileInfo(path).completeBaseName();
}

// Only the root report accepts a layout; sub-reports receive theirs as part of the root's layout.
void Report::loadLayoutFromJson(const QByteArray& json, const QString& origin) {
    if (root_ != this)
        throw ReportError(
            QStringLiteral("Um modelo de relatório é carregado no relatório principal."));
    QJsonParseError err;
    QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    // The error reports Qt's parse message and the byte offset where parsing stopped.
    if (err.error != QJsonParseError::NoError)
        throw ReportError(QStringLiteral("Modelo de relatório \"%1\" inválido: %2 (posição %3).")
                              .arg(origin, err.errorString())
                              .arg(err.offset));
    // Resource origins keep their ":/" form, because an absolute path would not point at the
    // resource. File origins become absolute so relative pictures resolve the same way from any
    // working directory.
    QString baseDir = origin.startsWith(QLatin1String(":/")) ? QFileInfo(origin).path()
                                                             : QFileInfo(origin).absolutePath();
    // The layout is built and validated in a separate Report. Every error above is thrown before
    // anything of this report is replaced, so a bad layout leaves the current one in use.
    Report fresh;
    LayoutReader reader(*this, origin, baseDir);
    // A document whose top level is not an object is passed as undefined, so Obj rejects it with
    // "o relatório deve ser um objeto".
    reader.readRoot(fresh, doc.isObject() ? QJsonValue(doc.object()) : QJsonValue());
    reader.validate(fresh);

    // Carry what code set on named elements, bands and groups into the new layout.
    forEachElement([&](Element& old) {
        if (!old.codeSet_ || old.name().isEmpty()) return;
        Element* e = fresh.findElement(old.name());
        if (e && e->type() == old.type()) e->copyCodeSet(old);
    });
    // Band visibility set from code is collected from this report and from each sub-report its
    // elements reach. It is then applied by band name to the new layout.
    std::vector<std::pair<QString, bool>> bandVisibility;
    std::function<void(Report&)> collect = [&](Report& r) {
        r.forEachBand([&](Band& b) {
            if (b.visibleSet_) bandVisibility.emplace_back(b.name(), b.visible());
        });
    };
    collect(*this);
    forEachElement([&](Element& e) {
        if (e.type() == ElementType::SubReport) collect(static_cast<SubReport&>(e).report());
    });
    for (auto& [name, visible] : bandVisibility) {
        // A ReportError here is swallowed, so a code-set visibility for a band the new layout does
        // not have is dropped instead of failing the load.
        try {
            fresh.band(name).setVisible(visible);
        } catch (const ReportError&) {
        }
    }
    // The newPage flag set from code is carried over by group name in the same way, and a group
    // the new layout lacks is skipped.
    std::vector<std::pair<QString, bool>> groupPages;
    auto collectGroups = [&](Report& r) {
        for (auto& g : r.groups_)
            if (g->newPageSet_) groupPages.emplace_back(g->name(), g->newPage());
    };
    collectGroups(*this);
    forEachElement([&](Element& e) {
        if (e.type() == ElementType::SubReport) collectGroups(static_cast<SubReport&>(e).report());
    });
    for (auto& [name, newPage] : groupPages) {
        try {
            fresh.group(name).setNewPage(newPage);
        } catch (const ReportError&) {
        }
    }

    // The new parts are moved into this report only now, after validation and carrying over.
    // Sub-reports already point their root_ at this report.
    name_ = std::move(fresh.name_);
    layoutFile_.clear();  // loadLayout names the file once it is read
    pipeline_ = std::move(fresh.pipeline_);
    page_ = fresh.page_;
    title_ = std::move(fresh.title_);
    pageHeader_ = std::move(fresh.pageHeader_);
    detail_ = std::move(fresh.detail_);
    pageFooter_ = std::move(fresh.pageFooter_);
    summary_ = std::move(fresh.summary_);
    groups_ = std::move(fresh.groups_);
    // Runs after every part has been moved out of fresh, just before fresh is destroyed.
    fresh.clearLayout();
}

}  // namespace platform::report
