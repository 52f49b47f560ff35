#include "clsGateKeeper.h"

clsGateKeeper::clsGateKeeper() : m_transferEvent(QStringLiteral("TransferEvent"))
{
}
