#pragma once

// The typed SQL statement builder over SQLite, in one include. See README.md.
#include "platform/sql/Column.h"
#include "platform/sql/ColumnDefinition.h"
#include "platform/sql/ColumnInfo.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Error.h"
#include "platform/sql/Filter.h"
#include "platform/sql/Identifier.h"
#include "platform/sql/Result.h"
#include "platform/sql/Row.h"
#include "platform/sql/Table.h"
#include "platform/sql/Transaction.h"
