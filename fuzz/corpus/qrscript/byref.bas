Dim total
Private Const base = 10
Sub add(ByRef acc, ByVal v)
  acc = acc + v
  v = 0
End Sub
Function main()
  Dim grid(2, 3), i, j
  For i = 0 To 2
    For j = 0 To 3
      grid(i, j) = i * base + j
      add total, grid(i, j)
    Next
  Next
  ReDim Preserve grid(2, 5)
  Select Case LCase("ABC")
    Case "abc", "def"
      main = total & "/" & UBound(grid, 2) & "/" & grid(2, 3)
    Case Else
      main = Empty
  End Select
End Function
