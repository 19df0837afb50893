#pragma once
// Why the store could not initialise or a payment did not complete.
#include <boost/describe/enum.hpp>

namespace engine::store {

enum class InitializationFailureReason {
    PURCHASING_UNAVAILABLE = 0,
    NO_PRODUCTS_AVAILABLE = 1,
    APP_NOT_KNOWN = 2,
};
BOOST_DESCRIBE_ENUM(InitializationFailureReason, PURCHASING_UNAVAILABLE, NO_PRODUCTS_AVAILABLE, APP_NOT_KNOWN)

enum class PurchaseFailureReason {
    PURCHASING_UNAVAILABLE = 0,
    EXISTING_PURCHASE_PENDING = 1,
    PRODUCT_UNAVAILABLE = 2,
    SIGNATURE_INVALID = 3,
    USER_CANCELLED = 4,
    PAYMENT_DECLINED = 5,
    DUPLICATE_TRANSACTION = 6,
    UNKNOWN = 7,
};
BOOST_DESCRIBE_ENUM(PurchaseFailureReason, PURCHASING_UNAVAILABLE, EXISTING_PURCHASE_PENDING,
                    PRODUCT_UNAVAILABLE, SIGNATURE_INVALID, USER_CANCELLED, PAYMENT_DECLINED,
                    DUPLICATE_TRANSACTION, UNKNOWN)

// The listener's answer to a completed payment: PENDING keeps the transaction open until it is confirmed.
enum class ProcessingResult {
    COMPLETE = 0,
    PENDING = 1,
};
BOOST_DESCRIBE_ENUM(ProcessingResult, COMPLETE, PENDING)

}  // namespace engine::store
