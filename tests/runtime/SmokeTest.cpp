/*
 * Checks that a default Variant is empty, that the constructor argument picks the stored type, and
 * that copying a Variant with an array copies its elements too.
 */
#include "platform/runtime/Variant.h"

#include <gtest/gtest.h>

TEST(VariantBasics, EmptyNullAndCopies)
{
    rt::Variant empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(rt::Variant::null().isNull());
    EXPECT_EQ(rt::Variant(1.5f).type(), rt::VarType::Single);
    EXPECT_EQ(rt::Variant("abc").type(), rt::VarType::String);

    rt::Variant a(rt::VariantArray{rt::Variant(1), rt::Variant(2)});
    rt::Variant b = a;
    b.array()[0] = rt::Variant(9);
    EXPECT_EQ(a.array()[0], rt::Variant(1));
    EXPECT_EQ(b.array()[0], rt::Variant(9));
}
