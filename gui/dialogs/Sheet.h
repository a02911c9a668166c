#pragma once
// Sheets on the main window: window-modal, no close button of their own.

class QDialog;

void makeSheet(QDialog* dialog);
