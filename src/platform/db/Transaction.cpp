#include "Transaction.h"

#include "Connection.h"
#include "Database.h"

namespace db {

Transaction::Transaction(Database& database) : Transaction(database.connection())
{
}

Transaction::Transaction(Connection& connection) : m_connection(connection.shared_from_this())
{
    m_connection->begin();
    m_level = m_connection->transactionDepth();
}

Transaction::~Transaction()
{
    // Ended already, or ended by hand through the database: nothing of ours is open.
    if (!m_open || !m_connection->isOpen() || m_connection->transactionDepth() != m_level)
        return;
    try {
        m_connection->rollback();
    } catch (const rt::Error&) {
        // A destructor must not throw; the connection is closing or already rolled back.
    }
}

void Transaction::commit()
{
    m_connection->commit();
    m_open = false;
}

void Transaction::rollback()
{
    m_open = false;
    m_connection->rollback();
}

} // namespace db
