// The inspector framework: every class, for clients that want them all.
#pragma once

#include "cbooldataelement.h"
#include "cenumdataelement.h"
#include "cinspectorcontroller.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cinspectorview.h"
#include "cqtenumdatawidget.h"
#include "cqtinspectorview.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"
#include "csimpledataelement.h"
#include "iinplaceeditsink.h"
#include "iinspectorrowextension.h"
#include "isimpledataprovider.h"
