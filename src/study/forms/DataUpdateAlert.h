#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class ButtonPicture;
class QLabel;
class clsCollector;
class clsGrapicCtrls;
class gelButtonPanel;

// What the two alerts of a data update share: a fixed window without a close box, the
// update's text under its heading, graphic radio choices of which one must be clicked
// before OK, and no Cancel. Esc and closing the window answer the choice that cancels
// the update process, so that the window never goes without an answer.
class DataUpdateAlert : public QDialog {
    Q_OBJECT
public:
    ~DataUpdateAlert() override;

    int chosen() const { return m_chosen; }
    ButtonPicture& choicePicture(int index) const { return *m_pictures.at(static_cast<std::size_t>(index)); }
    gelButtonPanel& buttonPanel() const { return *m_panel; }
    void choose(int index);
    void okClick();
    void reject() override;

protected:
    // captions: the choices in the order of their values; cancelChoice the value that
    // cancels the update process; resultKey where OK stores the value.
    DataUpdateAlert(clsCollector& parms, const QString& captionPrefix, const std::vector<QString>& captions,
                    int cancelChoice, const QString& resultKey, QWidget* parent);

    clsCollector& parms() const { return m_parms; }
    // Below the choices, for a window's further controls.
    int choicesBottom() const;
    ButtonPicture* addGraphicControl(const QString& name, const QString& caption, int type, int top);
    clsGrapicCtrls& control(int index) const { return *m_controls.at(static_cast<std::size_t>(index)); }
    virtual void chosenChanged() {}
    void repaintControls();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createText();
    void createPanel();

    clsCollector& m_parms;
    int m_cancelChoice;
    QString m_resultKey;
    int m_chosen = -1;
    int m_choiceCount = 0;
    QWidget* m_shape = nullptr;
    std::vector<ButtonPicture*> m_pictures;
    std::vector<std::unique_ptr<clsGrapicCtrls>> m_controls; // the choices, then any others
    gelButtonPanel* m_panel = nullptr;
};
