#pragma once

#include <QDateTime>

// Report engine on Qt's printing support.
//
// A report module keeps a Report, reads its built-in layout, binds its
// datasets, fills captions and callbacks by name and shows it:
//
//   Report relatorio;
//   relatorio.loadLayout(":/forms/reports/TdmAnexo_II.json");   // built-in layout
//   relatorio.setPipeline("ppDBPipeline1", cdsContas);           // any open sql::Dataset
//   relatorio.label("Titulo").setCaption("BALANCETE ...");
//   relatorio.dataField("ppDBText2").setDataField("BIM3");
//   relatorio.group("ppGroup1").setNewPage(true);
//   relatorio.onBeforePrint("ppDetailBand1", [&](Band&, const Row& row) {
//       relatorio.dataField("ppDBText5").setVisible(row.value("CODRE").toString() != "...");
//   });
//   relatorio.onCalc("ppVariable3", [&](Variable& v, const Row& row) { ... v.setValue(...); });
//   if (QFile::exists(rtm)) relatorio.loadLayout(rtm);           // user layout file replaces it
//   platform::report::preview(relatorio, parent);                // modal, maximised
//
// or print(relatorio, parent) (printer dialog) or relatorio.exportPdf(path).
// The layout format is described in Layout.cpp, display masks in Format.h.
// Bands print in this order: page header (every page), title (once), group
// headers (outermost first), detail (per record), group footers, summary,
// page footer (bottom of every page).

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/sql/Dataset.h"
#include "platform/sql/Value.h"

namespace platform::report {

class Band;
class Document;
class Group;
class Report;
class Renderer;
class Variable;

// A layout that cannot be read, an element asked by a name that does not exist,
// a pipeline left unbound, a PDF that cannot be written. Texts are Portuguese:
// they reach the user through the program's error handler.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

enum class Paper { A4, Letter };
enum class Orientation { Portrait, Landscape };

// Paper, orientation and margins (millimetres).
struct PageSetup {
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    QSizeF paperSizeMm() const;  // width and height as oriented
};

// The values of the record a band prints: the current record for the detail,
// the group's first record for a group header, its last record for a group
// footer and the summary. Callbacks read fields through it because the data
// pipeline may already stand on the next record.
class Row {
public:
    Row() = default;
    // ReportError when the report has a pipeline without such a field; an
    // invalid (NULL) value when there is no record.
    sql::Value value(const QString& field) const;
    bool hasRecord() const { return values_ != nullptr; }

private:
    friend class Renderer;
    struct Source;
    Row(const Source* src, std::shared_ptr<const std::vector<sql::Value>> values)
        : src_(src), values_(std::move(values)) {}
    const Source* src_ = nullptr;
    std::shared_ptr<const std::vector<sql::Value>> values_;
};

enum class ElementType {
    Label,
    DataField,
    Memo,
    Line,
    Shape,
    Picture,
    Region,
    SystemVariable,
    Variable,
    Sum,
    SubReport
};

enum class Align { Left, Center, Right };

// Base of everything placed in a band. Geometry in millimetres, relative to
// the band (or to the region that holds the element).
class Element {
public:
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementType type() const { return type_; }
    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }
    const QRectF& geometry() const { return geometry_; }
    void setGeometry(const QRectF& r) { geometry_ = r; }

    bool visible() const { return visible_; }
    void setVisible(bool v) {
        visible_ = v;
        codeSet_ |= kVisible;
    }
    const QFont& font() const { return font_; }  // point size in points
    void setFont(const QFont& f) { font_ = f; }
    Align alignment() const { return align_; }
    void setAlignment(Align a) { align_ = a; }
    const QColor& color() const { return color_; }  // text or pen colour
    void setColor(const QColor& c) { color_ = c; }
    // The text this element prints first names the report (its preview window and the file
    // it is first proposed to be saved to), as its page shows it.
    bool reportTitle() const { return reportTitle_; }
    void setReportTitle(bool t) { reportTitle_ = t; }

protected:
    explicit Element(ElementType t) : type_(t) {}
    // Properties changed by code are carried into a layout loaded later, so
    // captions filled before a user layout file is read are not lost.
    enum : unsigned { kVisible = 1, kCaption = 2, kField = 4, kFormat = 8, kText = 16 };
    unsigned codeSet_ = 0;
    virtual void copyCodeSet(const Element& from);

private:
    friend class Report;
    friend class LayoutReader;
    ElementType type_;
    QString name_;
    QRectF geometry_;
    bool visible_ = true;
    QFont font_;
    Align align_ = Align::Left;
    QColor color_ = Qt::black;
    bool reportTitle_ = false;
};

using ElementList = std::vector<std::unique_ptr<Element>>;

class Label : public Element {
public:
    Label() : Element(ElementType::Label) {}
    const QString& caption() const { return caption_; }
    void setCaption(const QString& c) {
        caption_ = c;
        codeSet_ |= kCaption;
    }

protected:
    void copyCodeSet(const Element& from) override;

private:
    friend class LayoutReader;
    QString caption_;
};

// Shared by the elements that print a value: a display mask (see Format.h) and
// blank printing of zero.
class ValueElement : public Element {
public:
    const QString& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) {
        format_ = f;
        codeSet_ |= kFormat;
    }
    bool blankWhenZero() const { return blankWhenZero_; }
    void setBlankWhenZero(bool b) { blankWhenZero_ = b; }
    QString text(const sql::Value& v) const;  // formatted, "" for zero when blank

protected:
    using Element::Element;
    void copyCodeSet(const Element& from) override;

private:
    friend class LayoutReader;
    QString format_;
    bool blankWhenZero_ = false;
};

// A field of the report's pipeline.
class DataField : public ValueElement {
public:
    DataField() : ValueElement(ElementType::DataField) {}
    const QString& dataField() const { return field_; }
    void setDataField(const QString& f) {
        field_ = f;
        codeSet_ |= kField;
    }

protected:
    void copyCodeSet(const Element& from) override;

private:
    friend class LayoutReader;
    QString field_;
};

// Word-wrapped text, blank lines kept: fixed text, or a field of the pipeline
// when a data field is set. A stretching memo makes its band as tall as its
// text, across pages when needed; a fixed one is cut at its height.
class Memo : public Element {
public:
    Memo() : Element(ElementType::Memo) {}
    const QString& text() const { return text_; }
    void setText(const QString& t) {
        text_ = t;
        codeSet_ |= kText;
    }
    const QString& dataField() const { return field_; }
    void setDataField(const QString& f) {
        field_ = f;
        codeSet_ |= kField;
    }
    bool stretch() const { return stretch_; }
    void setStretch(bool s) { stretch_ = s; }

protected:
    void copyCodeSet(const Element& from) override;

private:
    friend class LayoutReader;
    QString text_, field_;
    bool stretch_ = false;
};

// A rule along one side of its rectangle.
class Line : public Element {
public:
    enum class Position { Top, Bottom, Left, Right };
    Line() : Element(ElementType::Line) {}
    Position position() const { return position_; }
    void setPosition(Position p) { position_ = p; }
    double weight() const { return weight_; }  // points
    void setWeight(double w) { weight_ = w; }

private:
    Position position_ = Position::Top;
    double weight_ = 0.75;
};

class Shape : public Element {
public:
    enum class Kind { Rectangle, RoundRect, Ellipse };
    Shape() : Element(ElementType::Shape) {}
    Kind kind() const { return kind_; }
    void setKind(Kind k) { kind_ = k; }
    const QColor& fill() const { return fill_; }  // invalid: not filled
    void setFill(const QColor& c) { fill_ = c; }
    double weight() const { return weight_; }  // border in points, 0: none
    void setWeight(double w) { weight_ = w; }

private:
    Kind kind_ = Kind::Rectangle;
    QColor fill_;
    double weight_ = 0.75;
};

class Picture : public Element {
public:
    Picture() : Element(ElementType::Picture) {}
    const QImage& image() const { return image_; }
    void setImage(const QImage& i) { image_ = i; }
    bool stretch() const { return stretch_; }  // fill the rectangle, else keep proportions
    void setStretch(bool s) { stretch_ = s; }

private:
    QImage image_;
    bool stretch_ = true;
};

// A group of elements that move and hide together, with an optional border.
class Region : public Element {
public:
    Region() : Element(ElementType::Region) {}
    const ElementList& elements() const { return elements_; }
    Element& add(std::unique_ptr<Element> e);
    bool border() const { return border_; }
    void setBorder(bool b) { border_ = b; }

private:
    ElementList elements_;
    bool border_ = false;
};

class SystemVariable : public Element {
public:
    // PageNofM prints "Página n de m" (or its own format with %1 and %2).
    enum class Kind { PageNumber, PageCount, PageNofM, PrintDate, PrintTime, PrintDateTime };
    SystemVariable() : Element(ElementType::SystemVariable) {}
    Kind kind() const { return kind_; }
    void setKind(Kind k) { kind_ = k; }
    const QString& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) { format_ = f; }

private:
    Kind kind_ = Kind::PageNumber;
    QString format_;
};

// When a variable's calculation callback runs, and when its value returns to
// its initial value (zero of its type).
enum class CalcOn { Detail, GroupStart, GroupEnd, Summary };

class Variable : public ValueElement {
public:
    enum class ValueType { Money, Float, Integer, String, Date };
    Variable() : ValueElement(ElementType::Variable) {}
    ValueType valueType() const { return valueType_; }
    void setValueType(ValueType t) { valueType_ = t; }
    CalcOn calcOn() const { return calcOn_; }
    const QString& calcGroup() const { return calcGroup_; }  // for GroupStart / GroupEnd
    void setCalcOn(CalcOn c, const QString& group = {}) {
        calcOn_ = c;
        calcGroup_ = group;
    }
    const QString& resetGroup() const { return resetGroup_; }  // "" = at the start of its report
    void setResetGroup(const QString& g) { resetGroup_ = g; }

    const sql::Value& value() const { return value_; }
    void setValue(const sql::Value& v) { value_ = v; }
    void reset();

private:
    ValueType valueType_ = ValueType::Money;
    CalcOn calcOn_ = CalcOn::Detail;
    QString calcGroup_, resetGroup_;
    sql::Value value_;
};

// Sum of a field over the detail records, reset at each start of a group or
// kept over the whole report. Money and integers add exactly; a total beyond the range of a
// money value (or, for integers, of a 64-bit integer) is never printed: rendering stops with
// a ReportError that names the report, the field and the total it would reach.
class Sum : public ValueElement {
public:
    Sum() : ValueElement(ElementType::Sum) {}
    const QString& dataField() const { return field_; }
    void setDataField(const QString& f) {
        field_ = f;
        codeSet_ |= kField;
    }
    const QString& resetGroup() const { return resetGroup_; }
    void setResetGroup(const QString& g) { resetGroup_ = g; }
    sql::Value value() const;  // the sum so far

protected:
    void copyCodeSet(const Element& from) override;

private:
    friend class Renderer;
    friend class LayoutReader;
    QString field_, resetGroup_;
    // Accumulator: exact integer units (money in ten-thousandths, integers as
    // such) unless a float was added.
    enum class Kind { Integer, Money, Float } kind_ = Kind::Money;
    qlonglong units_ = 0;
    double real_ = 0;
    void clear(Kind k) {
        kind_ = k;
        units_ = 0;
        real_ = 0;
    }
    // Adds a record's value. A total beyond the range of its kind leaves the sum as it was
    // and is returned, written out exactly ("1000000000000000.0000"); nothing otherwise.
    // A money sum takes a number held as its exact text (a NUMERIC value beyond the range of
    // Money) as an amount.
    std::optional<QString> add(const sql::Value& v);
};

// A report printed inside a band of its parent, over its own pipeline (or the
// parent's, walked again from the first record, in the summary band).
class SubReport : public Element {
public:
    SubReport();
    ~SubReport() override;
    Report& report() { return *report_; }
    const Report& report() const { return *report_; }

private:
    friend class LayoutReader;
    std::unique_ptr<Report> report_;
};

enum class BandKind { Title, PageHeader, Detail, PageFooter, Summary, GroupHeader, GroupFooter };

class Band {
public:
    Band(BandKind kind, QString name) : kind_(kind), name_(std::move(name)) {}
    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    double height() const { return height_; }  // millimetres
    void setHeight(double h) { height_ = h; }
    bool visible() const { return visible_; }
    void setVisible(bool v) {
        visible_ = v;
        visibleSet_ = true;
    }
    // Summary only: start on a new page.
    bool newPage() const { return newPage_; }
    void setNewPage(bool n) { newPage_ = n; }
    const ElementList& elements() const { return elements_; }
    Element& add(std::unique_ptr<Element> e);

private:
    friend class Report;
    friend class LayoutReader;
    BandKind kind_;
    QString name_;
    double height_ = 0;
    bool visible_ = true, visibleSet_ = false;
    bool newPage_ = false;
    ElementList elements_;
};

// A group of consecutive records with the same value of a field (text,
// integer, date...). Groups nest in their order: the first is the outermost.
class Group {
public:
    Group(QString name, QString field);
    const QString& name() const { return name_; }
    const QString& breakField() const { return field_; }
    void setBreakField(const QString& f) { field_ = f; }
    bool keepTogether() const { return keepTogether_; }
    void setKeepTogether(bool k) { keepTogether_ = k; }
    // Each group after the first starts on a new page.
    bool newPage() const { return newPage_; }
    void setNewPage(bool n) {
        newPage_ = n;
        newPageSet_ = true;
    }
    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

private:
    friend class Report;
    friend class LayoutReader;
    QString name_, field_;
    bool keepTogether_ = false;
    bool newPage_ = false, newPageSet_ = false;
    Band header_, footer_;
};

// A report: page setup, bands, groups and elements (the layout, read from a
// layout file or built in code), data pipelines bound by name, and callbacks
// bound by element or band name. Callbacks and pipelines belong to the report,
// not to the layout, so they stay when a user layout file replaces it.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // Layout. A path starting with ":/" names a layout compiled into the
    // program (forms/<folder>/<file>); anything else a file. Loading replaces
    // the whole layout; captions, visibility, fields and masks that code set
    // on named elements (and bands and groups) before are applied to the
    // elements of the same name in the new layout. The format is described in
    // Layout.cpp. ReportError names the file and what is wrong.
    void loadLayout(const QString& path);
    void loadLayoutFromJson(const QByteArray& json,
                            const QString& origin = QStringLiteral("(texto)"));

    const QString& name() const { return name_; }
    // The base name of the file the layout was last loaded from ("" for a layout given as
    // text): the report's own name where its files are concerned.
    const QString& layoutFile() const { return layoutFile_; }
    PageSetup& pageSetup() { return root_->page_; }
    const PageSetup& pageSetup() const { return root_->page_; }
    // Name of the pipeline this report walks; "" = none (bands printed once).
    const QString& pipelineName() const { return pipeline_; }
    void setPipelineName(const QString& p) { pipeline_ = p; }

    Band& title() { return *title_; }
    Band& pageHeader() { return *pageHeader_; }
    Band& detail() { return *detail_; }
    Band& pageFooter() { return *pageFooter_; }
    Band& summary() { return *summary_; }
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }
    Group& addGroup(const QString& name, const QString& field);

    // Lookup by name through bands, regions and sub-reports. The typed
    // accessors throw ReportError when the name is missing or of another kind.
    Element* findElement(const QString& name);
    template <class T>
    T& element(const QString& name) {
        if (auto* t = dynamic_cast<T*>(findElement(name))) return *t;
        throw missing(name);
    }
    Label& label(const QString& n) { return element<Label>(n); }
    DataField& dataField(const QString& n) { return element<DataField>(n); }
    Memo& memo(const QString& n) { return element<Memo>(n); }
    Variable& variable(const QString& n) { return element<Variable>(n); }
    Sum& sum(const QString& n) { return element<Sum>(n); }
    SubReport& subReport(const QString& n) { return element<SubReport>(n); }
    Band& band(const QString& name);
    Group& group(const QString& name);

    // Data: binds a pipeline name of the layout (of this report or of any of
    // its sub-reports) to a dataset, which must be open when the report is
    // rendered. The dataset is not owned.
    void setPipeline(const QString& name, sql::Dataset& dataset);

    // Callbacks. Before the report is generated; before a band prints (it may
    // change captions, visibility, or hide the band); a variable's calculation;
    // the text of a printing element (may be replaced).
    std::function<void()> beforePrint;
    using BandCallback = std::function<void(Band&, const Row&)>;
    using CalcCallback = std::function<void(Variable&, const Row&)>;
    using TextCallback = std::function<void(QString& text, const Row&)>;
    void onBeforePrint(const QString& bandName, BandCallback cb);
    void onCalc(const QString& variableName, CalcCallback cb);
    void onGetText(const QString& elementName, TextCallback cb);

    // Output. render() lays out every page (the page count is then known for
    // "page n of m"); the document paints, prints and writes PDF.
    Document render();
    void exportPdf(const QString& path);

    // The moment the system variables print as the print date and time: the clock's
    // when rendering, unless a moment is fixed here (an invalid one goes back to the clock).
    void setPrintDateTime(const QDateTime& momento) { root_->printDateTime_ = momento; }

private:
    friend class Renderer;
    friend class LayoutReader;
    friend class SubReport;
    ReportError missing(const QString& name) const;
    QString quotedName() const;  // ` "name"` or nothing
    void clearLayout();
    void forEachElement(const std::function<void(Element&)>& fn);
    void forEachBand(const std::function<void(Band&)>& fn);

    Report* root_;  // this, or the outermost report of a sub-report
    QString name_, pipeline_;
    QString layoutFile_;
    PageSetup page_;  // used on the root only
    std::unique_ptr<Band> title_, pageHeader_, detail_, pageFooter_, summary_;
    std::vector<std::unique_ptr<Group>> groups_;

    // Root only.
    std::map<QString, sql::Dataset*> pipelines_;
    std::map<QString, BandCallback> bandCallbacks_;
    std::map<QString, CalcCallback> calcCallbacks_;
    std::map<QString, TextCallback> textCallbacks_;
    QDateTime printDateTime_;
};

}  // namespace platform::report
