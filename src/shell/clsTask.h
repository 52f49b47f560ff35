#pragma once

#include <QString>

// One task of the home page's task list, known by its key: a public class of the
// automation interface that clients receive but cannot create.
class clsTask {
public:
    void initialize(const QString& key) { m_key = key; }
    QString key() const { return m_key; }
    // The text of the key, matched in any case; the empty text for other keys.
    QString description() const;

private:
    QString m_key;
};
