// The graph data model: accessors, values, modifiers and notifications.
//
// Everything a client needs is declared by the headers included here, one
// class each. The store behind the accessors is an in-memory graph (CGraph);
// it is read through accessors and changed only through modifiers, each
// change one undoable command.
#pragma once

#include "datamodelfwd.h"
#include "itorvoeditorcontext.h"
#include "csimplevalue.h"
#include "baseaccessor.h"
#include "anyitemaccessor.h"
#include "taccessoriterator.h"
#include "itemid.h"
#include "itemidunlock.h"
#include "torvotype.h"
#include "itemaccessor.h"
#include "itemtocaccessor.h"
#include "itemlibraryaccessor.h"
#include "typeaccessor.h"
#include "typedescriptoraccessor.h"
#include "portdescriptoraccessor.h"
#include "nodeaccessor.h"
#include "connectionaccessor.h"
#include "commentaccessor.h"
#include "compoundaccessor.h"
#include "functionaccessor.h"
#include "loopcompoundaccessor.h"
#include "imodifier.h"
#include "dataaccessor.h"
#include "dictionaryentryaccessor.h"
#include "dictionaryaccessor.h"
#include "icompoundnotification.h"
#include "icompoundmodifiersink.h"
#include "compoundmodifieraccessor.h"
#include "datamodelhelpers.h"
