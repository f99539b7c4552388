// ITorvoAccessorUIController: out-of-line destructor (anchors the interface's type information).
#include "itorvoaccessoruicontroller.h"

ITorvoAccessorUIController::~ITorvoAccessorUIController() = default;
