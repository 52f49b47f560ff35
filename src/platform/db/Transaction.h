#pragma once

#include <memory>

namespace db {

class Connection;
class Database;

// A transaction for one scope: rolled back when the scope ends without commit(),
// so that an error on the way leaves nothing behind. Inside another transaction
// it is a savepoint, and its rollback undoes only its own work.
class Transaction {
public:
    explicit Transaction(Database& database);
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    std::shared_ptr<Connection> m_connection;
    int m_level = 0; // the connection's depth inside this transaction
    bool m_open = true;
};

} // namespace db
