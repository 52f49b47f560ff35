/*
 * Lets the user replace the calculated EPS estimates of a list of companies, with a grid above and
 * boxes for the current row below. setCompanies fills the grid and shows its first row. What is
 * typed goes straight into the grid cell through cellEdited and marks the row as changed; commit()
 * writes it to the company when the user moves to another row or closes the dialog. Escape drops
 * only the current row, since rows left earlier are already written. m_index is the grid row,
 * counted from 1 below the heading, so its company is at m_index - 1.
 */
#include "frmRovaEPS.h"

#include "frame/DateProcedures.h"
#include "frame/MessageService.h"
#include "frame/WindowBookkeeping.h"
#include "frame/forms/FormLoad.h"
#include "library/forms/ListGridEvents.h"
#include "ui/clsCtrlBitmaps.h"
#include "ui/clsGrapicCtrls.h"
#include "ui/forms/ButtonPicture.h"
#include "ui/forms/FormStyle.h"
#include "ui/forms/gelButtonPanel.h"

#include "platform/grid/forms/FlexGridView.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int WindowWidth = 500;
constexpr int WindowHeight = 480;
constexpr int PanelHeight = 79; // the dialog button panel's design height
constexpr int EditTop = 262;
constexpr int LabelLeft = 30;
constexpr int BoxLeft = 150;

// Columns is 6 because a last column without a heading, one twip wide, follows Source; rowText
// ends with an empty cell for it.
enum Column { CompanyColumn = 0, TypeColumn = 1, EpsColumn = 2, DateColumn = 3, SourceColumn = 4, Columns = 6 };

const QString UserType = QStringLiteral("User");
const QString CalcType = QStringLiteral("Calc");

QString cellText(const rt::Variant& value)
{
    return value.isNull() || value.isEmpty() ? QString() : rt::CStr(value);
}

QString epsCell(const QString& text)
{
    // Three decimals: 1.5 is shown as 1.500.
    return rt::Format(rt::Variant(text), QStringLiteral("###.000"));
}

QString rowText(const clsROVACompany& company)
{
    // The cells must stand in the order of the Column values, as the tabs alone decide which
    // column a text lands in.
    const QStringList cells{company.Name,
                            company.UseEpsOverride ? UserType : CalcType,
                            rt::Format(company.UserEstEPS, QStringLiteral("###.000")),
                            cellText(company.EstDate),
                            cellText(company.EstSource),
                            QString()};
    return cells.join(QLatin1Char('\t'));
}

} // namespace

frmRovaEPS::frmRovaEPS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRovaEPS"));
    setWindowTitle(QStringLiteral("Override Calculated Estimates for EPS"));
    setFixedSize(WindowWidth, WindowHeight);
    PaintFormBackground(*this);
    // The controls have to exist before the labels are styled and the grid is attached to its
    // view.
    createControls();
    RegisterFormLoad(*this);
    StyleLabels(*this);
    CenterForm(*this);
    setUpGrid();
}

frmRovaEPS::~frmRovaEPS()
{
    // The pictures are child widgets and outlive m_radios, so their painters are taken away before
    // the radios are destroyed.
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        m_radios[i]->terminate();
        m_radioPictures[i]->setPainter(nullptr);
    }
    m_panel->terminate();
    m_companies.clear();
    // Gives back the count that goes with RegisterFormLoad in the constructor.
    DecrementOpenWindowCount();
}

void frmRovaEPS::createControls()
{
    auto* panelShape = new QWidget(this);
    panelShape->setGeometry(12, EditTop - 10, WindowWidth - 24, 140);
    DrawRoundedPanel(*this, *panelShape);

    m_view = new grid::FlexGridView(this);
    m_view->setObjectName(QStringLiteral("grdCompanies"));
    m_view->setGeometry(12, 12, WindowWidth - 24, EditTop - 32);

    // Dark text on the light panel.
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("Label0"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_heading->setGeometry(LabelLeft, EditTop, WindowWidth - 2 * LabelLeft, 20);

    const auto label = [this](const char* name, const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(LabelLeft, top, BoxLeft - LabelLeft - 6, 22);
        return l;
    };
    label("LabelType", QStringLiteral("Type Est:"), EditTop + 24);
    createTypeChoice(Calculated, QStringLiteral("Calculated"), QRect(BoxLeft, EditTop + 24, 110, 22));
    createTypeChoice(User, QStringLiteral("User"), QRect(BoxLeft + 120, EditTop + 24, 80, 22));
    // Names, captions, widths and m_boxes share one index: 0 is the EPS, 1 the date and 2 the
    // source. The connections and eventFilter rely on that order.
    const char* names[] = {"txtEPS", "txtDate", "txtSource"};
    const QString captions[] = {QStringLiteral("User Est. EPS:"), QStringLiteral("Est. Date:"),
                                QStringLiteral("Source:")};
    const int widths[] = {80, 100, 220};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        // The boxes stand 24 pixels apart, at 312, 336 and 360.
        const int top = EditTop + 50 + static_cast<int>(i) * 24;
        label("LabelBox", captions[i], top);
        m_boxes[i] = new QLineEdit(this);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        m_boxes[i]->setGeometry(BoxLeft, top, widths[i], 22);
        // The filter brings the navigation keys and the loss of focus to eventFilter.
        m_boxes[i]->installEventFilter(this);
    }
    // textEdited fires only for the user's typing and not for setText, so code that changes a box
    // must write the grid cell itself.
    connect(m_boxes[0], &QLineEdit::textEdited, this, &frmRovaEPS::epsEdited);
    connect(m_boxes[1], &QLineEdit::textEdited, this, [this](const QString& text) { cellEdited(DateColumn, text); });
    connect(m_boxes[2], &QLineEdit::textEdited, this,
            [this](const QString& text) { cellEdited(SourceColumn, text); });

    m_panel = new gelButtonPanel(this);
    m_panel->setObjectName(QStringLiteral("gbp"));
    m_panel->setHelpVisible(false);
    // There is no Cancel: Close keeps the current row, and Escape is the way to drop it.
    m_panel->setCancelvisible(false);
    m_panel->setOkText(QStringLiteral("Close"));
    m_panel->setOkTipText(QStringLiteral("Close"));
    m_panel->setGeometry(0, WindowHeight - PanelHeight, WindowWidth, PanelHeight);
    connect(m_panel, &gelButtonPanel::OkClicked, this, &frmRovaEPS::closeClick);
}

void frmRovaEPS::createTypeChoice(Choice choice, const QString& caption, const QRect& area)
{
    auto* picture = new ButtonPicture(this);
    picture->setObjectName(choice == User ? QStringLiteral("picUser") : QStringLiteral("picCalculated"));
    picture->setGeometry(area);
    auto* text = new QLabel(caption, picture);
    text->setGeometry(0, 0, area.width(), area.height());
    text->hide();
    auto radio = std::make_unique<clsGrapicCtrls>();
    radio->InitializeTypeAndScheme(clsCtrlBitmaps::RadioButton, 2);
    radio->setCanvas(picture);
    picture->setPainter(radio.get());
    // The radio only paints; the click comes from the picture and is handled in chooseType.
    connect(picture, &ButtonPicture::clicked, this, [this, choice] { chooseType(choice); });
    m_radioPictures[static_cast<std::size_t>(choice)] = picture;
    m_radios[static_cast<std::size_t>(choice)] = std::move(radio);
}

void frmRovaEPS::setUpGrid()
{
    m_grid.setCols(Columns);
    m_list.RegisterGrid(&m_grid);
    // Sorting would break the link between grid row and company, which rests on position alone.
    m_list.SetSort(false);
    m_list.setMultiSelect(false);
    m_list.SetCol(CompanyColumn, 2550, QStringLiteral("Company"));
    m_list.SetCol(TypeColumn, 850, QStringLiteral("Type Est"));
    m_list.SetCol(EpsColumn, 900, QStringLiteral("Est. EPS")); // 750 twips cut the heading here
    m_list.SetCol(DateColumn, 900, QStringLiteral("Est Date"));
    m_list.SetCol(SourceColumn, 1600, QStringLiteral("Source"));
    m_list.SetCol(5, 1, QString());
    m_grid.setColAlignment(EpsColumn, grid::Alignment::Right);
    m_view->setGrid(&m_grid);
    // With the focus in the grid, the same keys move between rows as in the boxes.
    m_view->installEventFilter(this);
    ForwardListGridEvents(*m_view, m_list);
    connect(m_view, &grid::GridView::selChange, this, &frmRovaEPS::gridSelectionChanged);
    // After a click on the grid the user can type the EPS at once.
    connect(m_view, &grid::GridView::mouseUp, this, [this] { txtEPS().setFocus(); });
}

void frmRovaEPS::setCompanies(const RovaCompanies& companies)
{
    // The copy shares its records with the caller's list, so commit() changes the caller's
    // companies.
    m_companies = companies;
    for (const std::shared_ptr<clsROVACompany>& company : m_companies)
        m_list.add(rowText(*company));
    if (m_companies.empty())
        return;
    // Row 0 holds the headings.
    m_grid.setRow(1);
    m_list.SelectOneEntireRow(true);
    showRow(1);
    txtEPS().setFocus();
}

bool frmRovaEPS::typeValue(Choice choice) const
{
    return m_radios.at(static_cast<std::size_t>(choice))->Value();
}

int frmRovaEPS::lastRow() const
{
    return static_cast<int>(m_companies.size());
}

void frmRovaEPS::showRow(int row)
{
    if (row < 1 || row > lastRow())
        return;
    // While the flag is up cellEdited ignores calls, so filling the fields does not count as an
    // edit.
    m_showing = true;
    m_heading->setText(m_grid.TextMatrix(row, CompanyColumn));
    // A cell with any other text than "User" shows as calculated.
    const bool user = m_grid.TextMatrix(row, TypeColumn) == UserType;
    m_radios[Calculated]->setValue(!user);
    m_radios[User]->setValue(user);
    for (auto& radio : m_radios)
        radio->show();
    txtEPS().setText(m_grid.TextMatrix(row, EpsColumn));
    txtDate().setText(m_grid.TextMatrix(row, DateColumn));
    txtSource().setText(m_grid.TextMatrix(row, SourceColumn));
    m_showing = false;
    // Changes not yet committed are forgotten here, so callers run commit() first.
    m_dirty = false;
    m_index = row;
}

void frmRovaEPS::epsEdited(const QString& text)
{
    // The box keeps the text as typed while the grid shows it formatted.
    cellEdited(EpsColumn, epsCell(text));
}

void frmRovaEPS::cellEdited(int column, const QString& text)
{
    if (m_showing || m_index < 1)
        return;
    m_dirty = true;
    m_grid.setTextMatrix(m_index, column, text);
}

void frmRovaEPS::chooseType(Choice choice)
{
    if (m_index < 1)
        return;
    m_radios[static_cast<std::size_t>(choice)]->setValue(true);
    // The two choices number 0 and 1, so 1 - choice is the other one.
    m_radios[static_cast<std::size_t>(1 - choice)]->setValue(false);
    for (auto& radio : m_radios)
        radio->show();
    cellEdited(TypeColumn, choice == User ? UserType : CalcType);
}

// Nothing or no number stands for no estimate.
void frmRovaEPS::tidyEps()
{
    if (m_index < 1)
        return;
    const QString text = txtEPS().text();
    if (!text.isEmpty() && rt::IsNumeric(text))
        return;
    // "abc" or an empty box becomes 0. setText does not reach epsEdited, so the cell is written
    // separately, which also marks the row as changed.
    txtEPS().setText(QStringLiteral("0"));
    cellEdited(EpsColumn, epsCell(txtEPS().text()));
}

void frmRovaEPS::tidyDate()
{
    if (m_index < 1)
        return;
    const QString text = txtDate().text();
    // An empty date is allowed and stays empty.
    if (text.isEmpty())
        return;
    const QString normal = NormalizeDateText(text);
    // A date already in normal form is left alone, so merely leaving the box does not mark the row
    // as changed.
    if (normal == text)
        return;
    txtDate().setText(normal);
    cellEdited(DateColumn, normal);
}

void frmRovaEPS::commit()
{
    if (!m_dirty || m_index < 1)
        return;
    // Keys can move to another row without the box losing its focus, so the tidying on focus loss
    // may not have happened yet.
    tidyEps();
    tidyDate();
    clsROVACompany& company = *m_companies[static_cast<std::size_t>(m_index - 1)];
    try {
        company.UpdateEPS(rt::Variant(txtEPS().text()), rt::Variant(txtDate().text()), rt::Variant(txtSource().text()),
                          typeValue(User));
    } catch (const rt::Error& error) {
        // The list keeps what was typed; the user goes on.
        ShowMessage(QStringLiteral("An error occurred! ") + error.description() +
                        QStringLiteral(" The EPS was not updated!"),
                    MessageButtons::OK);
    }
    // Cleared after a failure too, so leaving the row does not try the same values and show the
    // message again.
    m_dirty = false;
}

void frmRovaEPS::gridSelectionChanged()
{
    const int row = m_grid.Row();
    // Stops when the selection is still on the shown row, and for the heading row or a row past
    // the last company.
    if (row == m_index || row < 1 || row > lastRow())
        return;
    // Must come before showRow, which overwrites the boxes that commit() reads.
    commit();
    showRow(row);
}

void frmRovaEPS::moveBy(int rows)
{
    commit();
    int target = m_index + rows;
    // Page steps stop at the ends, while a single step beyond them does nothing: with 12
    // companies, Page Down from row 11 lands on 12, but Down from 12 stays there. In an empty list
    // the check below turns both away.
    if (rows >= PageRows)
        target = std::min(target, lastRow());
    else if (rows <= -PageRows)
        target = std::max(target, 1);
    if (target < 1 || target > lastRow())
        return;
    m_grid.select(target, 0, target, m_grid.Cols() - 1);
    showRow(target);
    // When the target lies outside the visible rows, the top moves by the same step. The inner max
    // keeps the upper bound at 1 or more, as std::clamp needs bounds in order even for a list
    // shorter than a page.
    const int top = m_grid.TopRow();
    if (target < top || target >= top + PageRows)
        m_grid.setTopRow(std::clamp(top + rows, 1, std::max(1, m_grid.Rows() - PageRows)));
}

bool frmRovaEPS::navigationKey(const QKeyEvent& event)
{
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_Down: moveBy(1); return true;
    case Qt::Key_Up: moveBy(-1); return true;
    case Qt::Key_Return:
    // Taken here, Enter does not reach the dialog, where it could press a default button.
    case Qt::Key_Enter: moveBy(shift ? -1 : 1); return true;
    case Qt::Key_PageDown: moveBy(PageRows); return true;
    case Qt::Key_PageUp: moveBy(-PageRows); return true;
    case Qt::Key_Escape:
        // Set before the dialog is rejected, so that a close event does not commit the row after
        // all.
        m_dropEdit = true;
        reject();
        return true;
    default: return false;
    }
}

bool frmRovaEPS::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && navigationKey(*static_cast<QKeyEvent*>(event)))
        return true;
    // The event is still passed on, as the box has its own work to do when it loses focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_boxes[0])
            tidyEps();
        else if (watched == m_boxes[1])
            tidyDate();
    }
    return QDialog::eventFilter(watched, event);
}

void frmRovaEPS::closeClick()
{
    // Needed here because accept() does not pass through the close box.
    commit();
    accept();
}

// The close box closes as Close does: what the user typed is kept.
void frmRovaEPS::closeEvent(QCloseEvent* event)
{
    if (!m_dropEdit)
        commit();
    QDialog::closeEvent(event);
}
