#include "platform/view/Transaction.h"

namespace platform::view {

namespace {
Transaction& currentTransaction() {
    static Transaction transaction;
    return transaction;
}
}  // namespace

const Transaction& Transaction::current() {
    return currentTransaction();
}

void Transaction::with(const Transaction& transaction, const std::function<void()>& body) {
    Transaction previous = currentTransaction();
    currentTransaction() = transaction;
    body();
    currentTransaction() = previous;
}

}  // namespace platform::view
